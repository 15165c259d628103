#pragma once

#include <QString>

namespace orvella::test {

/// The folder of sample books named by ORVELLA_SAMPLES, or empty when there is none. A test that
/// needs it calls `GTEST_SKIP() << samplesMissingReason()` when it is empty.
QString samplesFolder();
QString samplesMissingReason();

} // namespace orvella::test
