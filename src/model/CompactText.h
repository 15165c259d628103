#pragma once

#include <QString>

namespace orvella {

/// A text kept in one pointer's room: nothing at all when empty, otherwise one block with its
/// length and characters. For texts that millions of objects carry and most leave empty, such
/// as an item's reference; a QString takes three pointers' room even when empty.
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

    bool isEmpty() const { return fBlock == nullptr; }
    QString toString() const;

private:
    void assign(const QString &text);
    void release() noexcept;

    void *fBlock = nullptr;
};

} // namespace orvella
