#pragma once

// The records of the data file of version 888: the header, and the size of every record.

#include "model/Date.h"

#include <QByteArray>

#include <cstdint>

namespace orvella {

constexpr std::int32_t currentFileVersion = 888;

/// The 48-byte header that follows the version number.
struct THeaderRec
{
    TDate cutoffDate;
    std::int32_t transactionCount = 0;
    std::uint16_t accountCount = 0;
    std::uint16_t categoryCount = 0;
    std::uint16_t homeNodeIndex = 0;
    std::uint16_t importMappingCount = 0;
    std::uint16_t payeeCount = 0;
    std::uint16_t pendingTransCount = 0;
    std::uint16_t scheduleCount = 0;
    std::uint16_t templateCount = 0;
    std::uint8_t accountTypeCount = 0;
    std::uint8_t backupFrequency = 0;
    std::uint8_t currencyCount = 0;
    std::uint8_t localCurrencyIndex = 0;
    bool fileEncrypted = false;
    bool isArchive = false;
    bool silentBackup = false;
    std::uint8_t spareByte = 0;
    std::int32_t spareInteger1 = 0;
    std::int32_t spareInteger2 = 0;
    std::int32_t spareInteger3 = 0;

    static constexpr int size = 48;
    /// The header from its stored bytes (exactly `size` of them).
    static THeaderRec decode(const std::uint8_t *bytes);
    QByteArray encode() const;
};

/// Record sizes of version 888, in bytes.
namespace RecSize {
constexpr int currency = 16;
constexpr int transaction = 16;
constexpr int account = 40;
constexpr int accountTransItem = 40;
constexpr int subAccount = 24;
constexpr int subAccountTransItem = 40;
constexpr int exchangeToken = 24;
constexpr int phone = 22;
constexpr int category = 16;
constexpr int categoryTransItem = 32;
constexpr int budgetEntry = 32;
constexpr int payee = 8;
constexpr int payeeTransItem = 32;
constexpr int importMapping = 6;
constexpr int pendingTrans = 16;
constexpr int transSchedule = 32;
constexpr int transTemplate = 6;
constexpr int digest = 32;
} // namespace RecSize

/// The deepest category tree that a file holds: the reader refuses deeper nesting as damage, so
/// the writer refuses to store it.
constexpr int maxStoredCategoryDepth = 64;

/// The widest stored texts of fixed length.
constexpr int currencyCodeLength = 3;
constexpr int phoneNumberLength = 20;

} // namespace orvella
