#include "platform/DesktopPrograms.h"
#include "platform/KeyboardIndicators.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace orvella;

namespace {

/// An executable in `folder` that leaves `marker` behind when it runs, with its arguments.
void writeProgram(const QString &folder, const QString &name, const QString &marker)
{
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho \"ran $#\" > '" + marker.toLocal8Bit() + "'\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool waitFor(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < 5000)
        QThread::msleep(20);
    QThread::msleep(50);
    return QFile::exists(path);
}

TEST(DesktopProgramsTest, TheFirstInstalledProgramOfTheListStartsWithoutArguments)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("ran"));
    writeProgram(folder.path(), QStringLiteral("second-choice"), marker);
    writeProgram(folder.path(), QStringLiteral("third-choice"), folder.filePath(QStringLiteral("wrong")));
    // A name that would mean something to a shell is only ever looked up as a file name.
    const std::optional<QString> started = startKnownProgram(
        {QStringLiteral("not-installed"), QStringLiteral("second-choice; touch x"), QStringLiteral("second-choice"),
         QStringLiteral("third-choice")},
        {folder.path()});
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, QDir(folder.path()).filePath(QStringLiteral("second-choice")));
    ASSERT_TRUE(waitFor(marker));
    QFile ran(marker);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), QByteArray("ran 0"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("wrong"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

TEST(DesktopProgramsTest, NoneOfTheProgramsInstalledStartsNothing)
{
    QTemporaryDir folder;
    EXPECT_FALSE(startKnownProgram(knownCalculators(), {folder.path()}).has_value());
    EXPECT_FALSE(startKnownProgram(knownTextEditors(), {folder.path()}).has_value());
}

TEST(KeyboardIndicatorsTest, WithoutAnXServerThereIsNoReading)
{
    // The tests run without a desktop application: nothing is guessed.
    EXPECT_FALSE(lockKeyState(TLockKey::numLock).has_value());
    EXPECT_FALSE(lockKeyState(TLockKey::capsLock).has_value());
}

} // namespace
