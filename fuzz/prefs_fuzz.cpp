// Feeds arbitrary bytes to the preferences store as its "AppPreferences.ini". Every preference is
// read through its typed getter; the store then writes the file back and a second store over the
// written file must read the same values. A third pass writes every value read back through its
// setter, which must change none of them either. A mismatch traps.

#include "app/AppData.h"
#include "model/Questions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace orvella;

namespace {

class SilentQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrOk; }
};

constexpr int boolCount = ord(TBoolPref::listTopChartBottomSplitterClosed) + 1;
constexpr int intCount = ord(TIntPref::listTopChartBottomSplitterPos) + 1;
constexpr int stringCount = ord(TStringPref::transDetailsPanelColumnWidths) + 1;
constexpr int listCount = enumMax<TListIndex>() + 1;
// Any list shape will do: the getters answer stored text as stored.
constexpr int columnCount = 7;
const QString defaultWidths = QStringLiteral("60,80,100,");

struct Values
{
    std::vector<bool> bools;
    std::vector<int> ints;
    std::vector<QString> strings;
    std::uint64_t backupTimeBits = 0;
    QStringList recentFiles;
    std::vector<QString> columnIndexes;
    std::vector<QString> columnWidths;

    bool operator==(const Values &) const = default;
};

Values readAll(const TApplicationData &data)
{
    Values v;
    for (int i = 0; i < boolCount; ++i)
        v.bools.push_back(data.getBool(static_cast<TBoolPref>(i)));
    for (int i = 0; i < intCount; ++i)
        v.ints.push_back(data.getInt(static_cast<TIntPref>(i)));
    for (int i = 0; i < stringCount; ++i)
        v.strings.push_back(data.getString(static_cast<TStringPref>(i)));
    // Bit for bit, so that a stored "nan" compares equal to itself.
    const double time = data.lastBackupTime().value();
    std::memcpy(&v.backupTimeBits, &time, sizeof time);
    v.recentFiles = data.loadRecentFileNames();
    for (int i = 0; i < listCount; ++i) {
        v.columnIndexes.push_back(data.getListColumnIndexes(static_cast<TListIndex>(i), columnCount));
        v.columnWidths.push_back(data.getListColumnWidths(static_cast<TListIndex>(i), defaultWidths));
    }
    return v;
}

// Writing a value that was read must leave every reading as it was. The backup location is left
// out: a new location drops its trailing separator and resets the backup times by design.
void writeAll(TApplicationData &data, const Values &v)
{
    for (int i = 0; i < boolCount; ++i)
        data.setBool(static_cast<TBoolPref>(i), v.bools[static_cast<std::size_t>(i)]);
    for (int i = 0; i < intCount; ++i)
        data.setInt(static_cast<TIntPref>(i), v.ints[static_cast<std::size_t>(i)]);
    for (int i = 0; i < stringCount; ++i)
        if (static_cast<TStringPref>(i) != TStringPref::backupLocation)
            data.setString(static_cast<TStringPref>(i), v.strings[static_cast<std::size_t>(i)]);
    for (int i = 0; i < listCount; ++i) {
        data.setListColumnIndexes(static_cast<TListIndex>(i), v.columnIndexes[static_cast<std::size_t>(i)]);
        data.setListColumnWidths(static_cast<TListIndex>(i), v.columnWidths[static_cast<std::size_t>(i)]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentQuestions questions;
    static QTemporaryDir folder;
    static const TFormatSettings locale;
    static const QRect workArea(0, 0, 1280, 1000);
    const QString fileName = QDir(folder.path()).filePath(QStringLiteral("AppPreferences.ini"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }

    Values loaded;
    {
        const TApplicationData store(folder.path(), locale, workArea, questions);
        loaded = readAll(store);
    } // written back here
    {
        TApplicationData store(folder.path(), locale, workArea, questions);
        if (readAll(store) != loaded)
            __builtin_trap();
        writeAll(store, loaded);
        if (readAll(store) != loaded)
            __builtin_trap();
    }
    const TApplicationData store(folder.path(), locale, workArea, questions);
    if (readAll(store) != loaded)
        __builtin_trap();
    return 0;
}
