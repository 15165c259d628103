#include "UpdateCheck.h"

#include "model/Questions.h"
#include "platform/ProgramVersion.h"

#include <QStringList>

#include <algorithm>

namespace orvella {

std::optional<TVersionNumbers> parseVersion(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    TVersionNumbers numbers{};
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        // Digits only: toUInt would also take a sign, blanks or a hexadecimal prefix.
        if (part.isEmpty() || part.size() > 9
            || !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        numbers[static_cast<std::size_t>(i)] = part.toUInt();
    }
    return numbers;
}

bool isNewerVersion(const QString &latest, const QString &current)
{
    const std::optional<TVersionNumbers> site = parseVersion(latest);
    const std::optional<TVersionNumbers> own = parseVersion(current);
    return site && own && *site > *own;
}

QString fetchLatestVersion(const QString &serviceAddress, const platform::HttpsGetOptions &options)
{
    if (serviceAddress.isEmpty())
        return {};
    const platform::HttpsGetResult result = platform::httpsGet(platform::latestVersionUrl(serviceAddress), options);
    return result.ok ? QString::fromUtf8(result.body) : QString();
}

void reportApplicationUpdates(const QString &latest, const QString &current, Questions &questions,
                              const TUpdateCheckView &view)
{
    if (latest.isEmpty()) {
        view.showPlainMessage(QStringLiteral("Update site not accessible at this time, please check your Internet "
                                             "connection and try again."));
        return;
    }
    if (isNewerVersion(latest, current)) {
        const int answer = questions.showMessage(
            QStringLiteral("A new version of Orvella has been released. ") + QStringLiteral("\r\n\n")
                + QStringLiteral("Would you like to see the update instructions?"),
            TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
        if (answer == ModalResult::mrYes)
            view.openUpdateInstructions();
        return;
    }
    questions.inform(QStringLiteral("No update found, you are currently using the most recent version of Orvella."));
}

} // namespace orvella
