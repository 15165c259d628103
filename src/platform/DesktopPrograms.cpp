#include "DesktopPrograms.h"

#include <QProcess>
#include <QStandardPaths>

namespace orvella {

const QStringList &knownCalculators()
{
    static const QStringList programs = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                         QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                         QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return programs;
}

const QStringList &knownTextEditors()
{
    static const QStringList programs = {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                                         QStringLiteral("kate"),              QStringLiteral("kwrite"),
                                         QStringLiteral("mousepad"),          QStringLiteral("pluma"),
                                         QStringLiteral("xed"),               QStringLiteral("leafpad")};
    return programs;
}

std::optional<QString> startKnownProgram(const QStringList &programs, const QStringList &searchPaths)
{
    for (const QString &program : programs) {
        const QString path = QStandardPaths::findExecutable(program, searchPaths);
        if (path.isEmpty())
            continue;
        // The program is run directly: no shell reads its name.
        if (QProcess::startDetached(path, {}))
            return path;
    }
    return std::nullopt;
}

} // namespace orvella
