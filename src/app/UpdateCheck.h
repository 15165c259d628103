#pragma once

#include "platform/HttpsGet.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace orvella {

class Questions;

/// A version of four whole numbers, "major.minor.release.build".
using TVersionNumbers = std::array<unsigned, 4>;

/// The four numbers of a version text, surrounding blanks and line breaks ignored; nullopt for
/// anything else (fewer or more parts, an empty part, a sign, a letter, a number too large).
std::optional<TVersionNumbers> parseVersion(const QString &text);

/// Whether the site's answer names a later version than the program's. An answer that is not
/// a version never does.
bool isNewerVersion(const QString &latest, const QString &current);

/// The latest version as the update site states it: the body of its version document, decoded
/// as text. Empty when no site is set or the request fails in any way.
QString fetchLatestVersion(const QString &serviceAddress, const platform::HttpsGetOptions &options = {});

/// What the update check needs of the windows.
struct TUpdateCheckView
{
    /// The platform's plain message window, for the one report that does not use the message box.
    std::function<void(const QString &text)> showPlainMessage;
    /// Opens the update instructions (the shortcut file "OVInstall.url").
    std::function<void()> openUpdateInstructions;
};

/// Tells the user whether `latest`, the site's answer (empty when it could not be had), is newer
/// than `current`, and on request opens the update instructions.
void reportApplicationUpdates(const QString &latest, const QString &current, Questions &questions,
                              const TUpdateCheckView &view);

} // namespace orvella
