#include "OrvellaDataSet.h"

#include "DataFileHost.h"
#include "DataFileReader.h"
#include "DataFileWriter.h"
#include "FileCipher.h"
#include "FileStream.h"
#include "legacy/DataFileReaderVer1n2.h"
#include "legacy/DataFileReaderVer3.h"
#include "legacy/LegacyCipher.h"

#include "crypto/SecureZero.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/NameCompare.h"
#include "model/Questions.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace orvella {
namespace {

const QString untitledFileName = QStringLiteral("Untitled");
const QString notEnoughMemory = QStringLiteral("There is not enough memory to open this file. The file has not been changed.");

QString withExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() && !fileName.endsWith(u'.') ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + extension;
}

QString nameOnly(const QString &path) { return QFileInfo(path).fileName(); }

void sortCategories(TCategories &categories)
{
    std::vector<std::unique_ptr<TTransItemOwner>> all;
    while (categories.count() > 0)
        all.push_back(categories.deleteitemAtIndex(categories.lastIndex()));
    std::reverse(all.begin(), all.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const auto &a, const auto &b) { return compareText(a->name(), b->name()) < 0; });
    for (auto &category : all) {
        sortCategories(static_cast<TCategory &>(*category).categories());
        categories.addItem(std::move(category));
    }
}

} // namespace

TOrvellaDataSet::TOrvellaDataSet(TDataFileHost &host, Questions &questions, const QString &programFolder)
    : fHost(host), fQuestions(questions), fProgramFolder(programFolder), fBooks(newBooks())
{
}

TOrvellaDataSet::~TOrvellaDataSet()
{
    secureZero(fDigest);
    if (!fPassword.isEmpty() && !fPassword.isDetached())
        fPassword = QString();
    fPassword.fill(QChar(0));
}

std::unique_ptr<Books> TOrvellaDataSet::newBooks() const
{
    auto books = std::make_unique<Books>();
    // Without its default types a file still opens; its own stored types are all it then has.
    books->accountTypes().loadDefaultAccountTypes(QDir(fProgramFolder).filePath(QStringLiteral("DefaultAccountTypes.txt")));
    return books;
}

void TOrvellaDataSet::setPassword(const QString &password)
{
    // Different texts never share their password bytes, so comparing the texts compares the keys.
    if (password != fPassword)
        fPasswordChanged = true;
    fPassword.fill(QChar(0));
    fPassword = password;
}

QString TOrvellaDataSet::recoveryFileName(const QString &fileName) { return withExtension(fileName, QStringLiteral(".~ovl")); }

QString TOrvellaDataSet::corruptedFileName(const QString &fileName)
{
    return withExtension(fileName, QStringLiteral(".Corrupted.ovl"));
}

QString TOrvellaDataSet::fileStatus() const
{
    if (fFileModified)
        return QStringLiteral("File modified");
    if (fFileNew)
        return QStringLiteral("New file");
    return {};
}

QString TOrvellaDataSet::messageFileName() const { return escapeAmpersands(nameOnly(fFileName)); }

TDate TOrvellaDataSet::defaultArchiveCutoffDate(TDate today) const
{
    if (fCutoffDate.value() != 0)
        return incMonthKeepEnd(12, false, fCutoffDate);
    return TDate::fromYmd(today.year() - 3, 12, 31);
}

void TOrvellaDataSet::setFileNew(bool fileNew)
{
    fFileNew = fileNew;
    if (fileNew) {
        fFileName = untitledFileName;
        loadDefaultCategories();
    }
}

bool TOrvellaDataSet::loadDefaultCategories()
{
    QFile file(QDir(fProgramFolder).filePath(QStringLiteral("DefaultCategories.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // path[d] is the category last made at depth d; its size is the depth the next line may take.
    std::vector<TCategory *> path;
    while (!in.atEnd()) {
        QString line = in.readLine();
        int depth = 0;
        while (depth < line.size() && line[depth] == u'\t')
            ++depth;
        line.remove(0, depth);
        if (line.isEmpty())
            continue;
        depth = std::min(depth, static_cast<int>(path.size()));
        path.resize(static_cast<std::size_t>(depth));
        auto category = std::make_unique<TCategory>(*fBooks);
        TCategory *made = category.get();
        if (depth == 0) {
            category->setCategoryType(line[0] == u'0' ? TCategoryType::ctIncome : TCategoryType::ctExpense);
            line.remove(0, 1);
            category->setName(line);
            fBooks->categories().addItem(std::move(category));
        } else {
            TCategory *parent = path.back();
            category->setCategoryType(parent->categoryType());
            category->setName(line);
            parent->addSubCategory(std::move(category));
            parent->setIsGroup(true);
        }
        path.push_back(made);
    }
    sortCategories(fBooks->categories());
    return true;
}

// Loading --------------------------------------------------------------------------------------------

bool TOrvellaDataSet::retrieveDataFromFile()
{
    fErrorMessage.clear();
    // Reading the bytes is inside the guard too: a book too large for the memory left must not
    // be taken for damage, since the damage path renames it.
    const QString tooLarge = QStringLiteral("The file is larger than the %1 MB that can be opened.").arg(fMaxFileSize >> 20);
    try {
        TFileSource source(fFileName, fMaxFileSize);
        switch (source.status()) {
        case TFileSource::Status::notFound:
            fErrorMessage = QStringLiteral("File not found.");
            return false;
        case TFileSource::Status::tooLarge:
            fErrorMessage = tooLarge;
            return false;
        case TFileSource::Status::failed:
            // A folder, a pipe, no permission, a failing disk: the open books stay and the caller
            // shows why.
            fErrorMessage = source.errorText();
            return false;
        case TFileSource::Status::open:
            break;
        }
        // The file is read as the books are built from it, a window at a time.
        TFileReader in(source);
        return readStream(in);
    } catch (const EFileReadFailure &failure) {
        fErrorMessage = QString::fromStdString(failure.what());
        return false;
    } catch (const EFileTooLarge &) {
        fErrorMessage = tooLarge;
        return false;
    } catch (const EDataFileDamage &) {
        restoreRecoveryFile();
        return false;
    } catch (const std::bad_alloc &) {
        fErrorMessage = notEnoughMemory;
        return false;
    } catch (const std::length_error &) {
        fErrorMessage = notEnoughMemory;
        return false;
    } catch (const std::exception &failure) {
        // Not damage that the readers found, so no reason to move the file aside.
        fErrorMessage = QStringLiteral("The file could not be read: ") + QString::fromLocal8Bit(failure.what());
        return false;
    }
}

bool TOrvellaDataSet::readStream(QByteArray bytes)
{
    TFileReader in(std::move(bytes));
    return readStream(in);
}

bool TOrvellaDataSet::readStream(TFileReader &in)
{
    fFileVersion = in.readPlainInt32();
    if (fFileVersion == currentFileVersion)
        return loadDataVer4(in);
    if (fFileVersion >= 783 && fFileVersion <= 787)
        return loadDataVer3(in);
    if (fFileVersion == 581 || fFileVersion == 682)
        return loadDataVer1n2(in);
    fErrorMessage = QStringLiteral("Not a valid Orvella file.");
    return false;
}

bool TOrvellaDataSet::readPasswordDigest(TFileReader &in, TDigest &digest, QString &password)
{
    std::memcpy(digest.data(), in.readPlain(RecSize::digest), digest.size());
    password = fHost.requestFilePassword(digest, fFileName);
    // A password that does not fit the digest would decrypt into seeming damage, and the damage
    // path renames the healthy file: only the right password reads on.
    if (password.isEmpty() || passwordDigest(password) != digest) {
        password.fill(QChar(0));
        return false;
    }
    return true;
}

bool TOrvellaDataSet::loadDataVer4(TFileReader &in)
{
    const THeaderRec header = THeaderRec::decode(in.readPlain(THeaderRec::size));
    std::unique_ptr<TFileCipher> cipher;
    QString password;
    TDigest digest{};
    if (header.fileEncrypted) {
        if (!readPasswordDigest(in, digest, password))
            return false;
        cipher = std::make_unique<TFileCipher>(password);
        in.setCipher(cipher.get());
    }

    auto books = newBooks();
    TDataFileReader reader(in, *books, fHost);
    reader.readBlocks(header);

    fBooks = std::move(books);
    fReferenceCodes = reader.referenceCodes();
    fReservedKeys = reader.reservedKeys();
    fHeaderRec = header;
    fCutoffDate = header.cutoffDate;
    fIsArchive = header.isArchive;
    fDigest = digest;
    setPassword(password);
    password.fill(QChar(0));
    fPasswordChanged = false;
    fFileModified = false;
    fFileNew = false;
    return true;
}

TDate TOrvellaDataSet::fileDay() const
{
    const QFileInfo info(fFileName);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
    return TDate::fromQDate(modified.date());
}

void TOrvellaDataSet::adoptLegacyBooks(std::unique_ptr<Books> books, const QStringList &referenceCodes)
{
    fBooks = std::move(books);
    fReferenceCodes = referenceCodes;
    fReservedKeys.clear();
    fCutoffDate = TDate();
    fIsArchive = false;
    // Converted books differ from the file they came from until they are saved.
    fFileModified = true;
    fFileNew = false;
}

bool TOrvellaDataSet::loadDataVer3(TFileReader &in)
{
    const THeaderRecVer3 header = THeaderRecVer3::decode(in.readPlain(THeaderRecVer3::size));
    std::unique_ptr<TLegacyCipher> cipher;
    QString password;
    TDigest digest{};
    if (header.fileEncrypted) {
        if (!readPasswordDigest(in, digest, password))
            return false;
        cipher = std::make_unique<TLegacyCipher>(digest);
        in.setCipher(cipher.get());
    }

    auto books = newBooks();
    TDataFileReaderVer3 reader(in, *books, fHost, fQuestions, fFileVersion, cipher.get(), fileDay());
    reader.readBlocks(header);
    in.setCipher(nullptr);

    // A folder named by the file is written to only when it is one of this machine's folders.
    const QString folder = reader.backupFolder();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
        fHost.setBackupLocation(folder);

    adoptLegacyBooks(std::move(books), reader.referenceCodes());
    fHeaderRec = THeaderRec();
    fHeaderRec.backupFrequency = static_cast<std::uint8_t>(header.backupFrequency);
    fHeaderRec.silentBackup = header.silentBackup;
    fHeaderRec.homeNodeIndex = static_cast<std::uint16_t>(header.homeNodeIndex);
    fDigest = digest;
    setPassword(password);
    password.fill(QChar(0));
    return true;
}

bool TOrvellaDataSet::loadDataVer1n2(TFileReader &in)
{
    if (!selectLegacyLocalCurrency())
        return false;
    auto books = newBooks();
    auto local = TCurrency::createWithName(fLegacyCurrencyName);
    TCurrency *localCurrency = local.get();
    books->currencies().add(std::move(local));
    books->currencies().setLocalCurrencyIndex(0);
    TDataFileReaderVer1n2 reader(in, *books, fFileVersion, localCurrency, fileDay());
    reader.readBlocks();
    adoptLegacyBooks(std::move(books), reader.referenceCodes());
    fHeaderRec = THeaderRec();
    fDigest = TDigest{};
    setPassword(QString());
    return true;
}

bool TOrvellaDataSet::selectLegacyLocalCurrency()
{
    fLegacyCurrencyName = fHost.localCurrencyForLegacyFile(fFileName);
    if (fLegacyCurrencyName.isEmpty()) {
        fErrorMessage = QStringLiteral("Local currency selection required for this file.");
        return false;
    }
    return true;
}

void TOrvellaDataSet::restoreRecoveryFile()
{
    const QString name = nameOnly(fFileName);
    const QString base = QStringLiteral("File (") + name + QStringLiteral(") appears to be corrupted!");
    const QString recovery = recoveryFileName(fFileName);
    const QString recoveryName = nameOnly(recovery);
    if (!QFileInfo::exists(recovery)) {
        fErrorMessage = base + QStringLiteral("\r\n\n") + QStringLiteral("Recovery file (") + recoveryName
            + QStringLiteral(") not found.");
        return;
    }
    fErrorMessage.clear();
    const QString question = base + QStringLiteral("\r\n\n") + QStringLiteral("Recovery file (") + recoveryName
        + QStringLiteral(") is available to restore") + QStringLiteral("\r\n")
        + QStringLiteral("(not including last session changes).") + QStringLiteral("\r\n\n")
        + QStringLiteral("Restore recovery file (recommended)?");
    if (!fQuestions.confirm(question)) {
        setReadOnly(recovery, true);
        fQuestions.inform(QStringLiteral("Recovery process aborted.\r\n\nTo help prevent accidental damage to the recovery file\r\n(")
                          + recoveryName + QStringLiteral("), ") + QStringLiteral("that file's read-only attribute has been set."));
        return;
    }
    const QString corrupted = corruptedFileName(fFileName);
    const QString corruptedName = nameOnly(corrupted);
    if (QFileInfo::exists(corrupted) || !QFile::rename(fFileName, corrupted)) {
        fQuestions.error(QStringLiteral("Unable to rename '") + name + QStringLiteral(" as '") + corruptedName + QStringLiteral("'!"));
        return;
    }
    setReadOnly(recovery, false);
    // Through a temporary name: an interrupted copy leaves no half file in the book's place.
    if (copyFileSafely(recovery, fFileName)) {
        fQuestions.inform(QStringLiteral("Recovery file restored successfully.\r\n\n'") + name + QStringLiteral("' renamed as '")
                          + corruptedName + QStringLiteral("'") + QStringLiteral("\r\n") + QStringLiteral("'") + recoveryName
                          + QStringLiteral("' restored as '") + name + QStringLiteral("\r\n\n")
                          + QStringLiteral("You can now try opening the restored file."));
    } else {
        setReadOnly(recovery, true);
        fQuestions.error(QStringLiteral("Unable to copy ") + recoveryName + QStringLiteral("' as '") + name + QStringLiteral("'!"));
    }
}

// Saving ---------------------------------------------------------------------------------------------

void TOrvellaDataSet::buildStream(TFileWriter &out)
{
    out.writePlainInt32(currentFileVersion);
    TDataFileWriter writer(out, *fBooks, fReferenceCodes);

    THeaderRec header = fHeaderRec;
    writer.fillCounts(header);
    header.cutoffDate = fCutoffDate;
    const int homeNode = fHost.homeNodeIndex();
    // A home node beyond the stored field falls back to the first node.
    header.homeNodeIndex = static_cast<std::uint16_t>(homeNode >= 0 && homeNode <= 0xFFFF ? homeNode : 0);
    header.fileEncrypted = passwordProtected();
    header.isArchive = fIsArchive;
    header.spareByte = 0;
    header.spareInteger1 = header.spareInteger2 = header.spareInteger3 = 0;
    const QByteArray headerBytes = header.encode();
    out.writePlain(headerBytes.constData(), THeaderRec::size);

    if (header.fileEncrypted) {
        TDigest digest = passwordDigest(fPassword);
        out.writePlain(digest.data(), RecSize::digest);
        secureZero(digest);
        out.keepCipher(std::make_unique<TFileCipher>(fPassword));
    }
    writer.writeBlocks();
    out.setCipher(nullptr);
    out.finish();
    fHeaderRec = header;
}

namespace {

/// A block the disk did not take: stops the building of the stream.
struct TBlockRefused
{
    TFileResult result;
};

} // namespace

bool TOrvellaDataSet::saveDataToFile()
{
    const QString recovery = recoveryFileName(fFileName);
    // An archive saved under its own name becomes an ordinary file.
    const bool wasArchive = fIsArchive;
    fIsArchive = false;

    TSafeWriteOptions recoveryOptions;
    recoveryOptions.faults = fRecoveryWriteFaults;
    TSafeWriteOptions options;
    options.faults = fWriteFaults;
    options.beforeReplace = [this, &recovery, &recoveryOptions](const QString &temporary) {
        // The file about to be replaced becomes the recovery copy; without one the save goes on.
        if (!QFileInfo::exists(fFileName))
            return TFileResult::success();
        if (fPasswordChanged) {
            // The old file is in the clear or under the old password: its bytes must not stay
            // beside the file the new password protects. A copy of the new content takes their
            // place (a copy, not a second name, so that marking it read-only leaves the file).
            if (QFileInfo::exists(recovery))
                setReadOnly(recovery, false);
            if (!copyFileSafely(temporary, recovery, recoveryOptions)) {
                QFile::remove(recovery);
                warnNoRecoveryCopy();
            }
            return TFileResult::success();
        }
        // The old file itself takes the recovery name, which keeps the older copy until then.
        if (!linkFileSafely(fFileName, recovery, recoveryOptions))
            warnNoRecoveryCopy();
        return TFileResult::success();
    };
    // The stream goes to the disk as it is made, one block at a time.
    const auto fill = [this](const TBlockWriter &write) {
        try {
            TFileWriter out([&write](const char *data, qsizetype size) {
                if (TFileResult written = write(data, size); !written)
                    throw TBlockRefused{std::move(written)};
            });
            buildStream(out);
        } catch (TBlockRefused &refused) {
            return std::move(refused.result);
        }
        return TFileResult::success();
    };
    TFileResult written;
    try {
        written = writeFileSafely(fFileName, fill, options);
    } catch (const EFormatLimit &limit) {
        fIsArchive = wasArchive;
        fQuestions.error(limit.message());
        return false;
    } catch (...) {
        fQuestions.error(QStringLiteral("Data integrity error detected!"));
        if (QFileInfo::exists(recovery))
            setReadOnly(recovery, true);
        throw;
    }
    if (!written) {
        fIsArchive = wasArchive;
        fQuestions.error(QStringLiteral("Unable to write file to disk!\r\n\n") + written.errorText);
        return false;
    }
    fPasswordChanged = false;
    fFileModified = false;
    fFileNew = false;
    fFileVersion = currentFileVersion;
    return true;
}

void TOrvellaDataSet::warnNoRecoveryCopy()
{
    fQuestions.showMessage(QStringLiteral("Unable to create recovery file!"), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}

} // namespace orvella
