#pragma once

#include <QByteArray>

namespace orvella::test {

/// One day's euro reference rates as the daily document gives them: the rates inside a dated
/// element, inside an envelope of another namespace, with tabs and line breaks between.
inline const QByteArray referenceRatesDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
    "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
    "\t<gesmes:Sender>\n\t\t<gesmes:name>European Central Bank</gesmes:name>\n\t</gesmes:Sender>\n"
    "\t<Cube>\n"
    "\t\t<Cube time='2026-12-28'>\n"
    "\t\t\t<Cube currency='USD' rate='1.0400'/>\n"
    "\t\t\t<Cube currency='JPY' rate='163.50'/>\n"
    "\t\t\t<Cube currency='GBP' rate='0.8300'/>\n"
    "\t\t\t<Cube currency='CHF' rate='0.9400'/>\n"
    "\t\t</Cube>\n"
    "\t</Cube>\n"
    "</gesmes:Envelope>\n";

} // namespace orvella::test
