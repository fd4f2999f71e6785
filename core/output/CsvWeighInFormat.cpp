/*
 * Turns each weigh-in into one finished CSV line as it arrives, leaving only the fixed header to
 * Frame.
 */
#include "CsvWeighInFormat.h"

#include "ByteOrderMark.h"
#include "FixedDecimal.h"
#include "WeighIn.h"

const char CsvWeighInFormat::kHeader[] = "Body\r\nDate,Weight,BMI,Fat\r\n";

void CsvWeighInFormat::Append(const WeighIn& weighIn, std::string& body)
{
    weighIn.local.AppendTo(body, m_includeTime);
    for (const double value : {weighIn.weight, weighIn.bmi, weighIn.fat})
    {
        body += ',';
        FixedDecimal::AppendFixed2(body, value);
    }
    body += "\r\n";
}

void CsvWeighInFormat::Frame(const std::string&, std::string& head, std::string& tail)
{
    // Assigned rather than appended, so whatever the caller's strings held before is dropped.
    head = std::string(kUtf8ByteOrderMark) + kHeader;
    tail.clear();
}
