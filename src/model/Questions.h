#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace orvella {

/// The kind of a message box, which gives its title and icon.
enum class TMsgDlgType : std::uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

/// The buttons of a message box, in the order in which they stand.
enum class TMsgDlgBtn : std::uint8_t {
    mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose,
};

/// A set of buttons: bit n for the button of ordinal n.
class TMsgDlgButtons
{
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            fBits |= bit(b);
    }
    static constexpr TMsgDlgButtons fromBits(std::uint16_t bits) { TMsgDlgButtons s; s.fBits = bits; return s; }
    constexpr std::uint16_t bits() const { return fBits; }
    constexpr bool contains(TMsgDlgBtn b) const { return (fBits & bit(b)) != 0; }
    constexpr bool operator==(const TMsgDlgButtons &) const = default;

private:
    static constexpr std::uint16_t bit(TMsgDlgBtn b) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(b)); }
    std::uint16_t fBits = 0;
};

/// Modal results of the buttons.
namespace ModalResult {
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;
} // namespace ModalResult

/// How code below the windows asks the user something. The windows implement it with the
/// program's message box; tests script the answers. The texts stay with the code that asks.
class Questions
{
public:
    virtual ~Questions() = default;

    /// Shows a message box and returns the modal result of the button pressed (2 when the box
    /// is closed otherwise).
    virtual int showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext = 0) = 0;

    // Shorthands for the three usual shapes.
    void inform(const QString &text) { showMessage(text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}); }
    void error(const QString &text) { showMessage(text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}); }
    bool confirm(const QString &text)
    {
        return showMessage(text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == ModalResult::mrYes;
    }
};

} // namespace orvella
