#pragma once

#include <QString>

#include <cstdint>

namespace orvella {

/// A text kept in one pointer's room: nothing at all when empty, the characters themselves for a
/// text of up to seven Latin-1 characters (a cheque number, "ATM", "XFER"), otherwise one block
/// with its length and characters. For texts that millions of objects carry and most leave empty
/// or short, such as an item's reference; a QString takes three pointers' room even when empty.
class TCompactText
{
public:
    TCompactText() = default;
    explicit TCompactText(const QString &text) { assign(text); }
    ~TCompactText() { release(); }
    TCompactText(const TCompactText &) = delete;
    TCompactText &operator=(const TCompactText &) = delete;

    TCompactText &operator=(const QString &text)
    {
        assign(text);
        return *this;
    }

    bool isEmpty() const { return fWord == 0; }
    QString toString() const;

private:
    void assign(const QString &text);
    void release() noexcept;

    /// 0 when empty; a text kept in place has its lowest bit set, its length in the rest of the
    /// lowest byte and its characters in the bytes above; anything else is the block's address.
    std::uintptr_t fWord = 0;
};

/// A text that many objects may hold at once, as the transactions of a book hold the few
/// descriptions they repeat: a pointer's room each, the text itself once. Held on one thread, as
/// the books are.
class TSharedText
{
public:
    TSharedText() = default;
    /// A text of its own; nothing at all when `text` is empty.
    explicit TSharedText(const QString &text);
    TSharedText(const TSharedText &other) noexcept;
    TSharedText &operator=(const TSharedText &other) noexcept;
    TSharedText(TSharedText &&other) noexcept : fBlock(other.fBlock) { other.fBlock = nullptr; }
    TSharedText &operator=(TSharedText &&other) noexcept;
    ~TSharedText() { release(); }

    const QString &text() const;

private:
    struct Block;
    void release() noexcept;

    Block *fBlock = nullptr;
};

} // namespace orvella
