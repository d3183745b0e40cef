// The layout text a saved invoice keeps in its row (grid columns, fields
// and drawn items), read in both the escaped and the older plain form and
// set into a layout, as a saved invoice is opened. The first byte chooses
// the table and the form; the rest is the text.
#include "FuzzSupport.h"

#include "invoices/InvoiceSpecText.h"
#include "reports/engine/ReportLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::Setup();
    const int choice = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const bool escaped = (choice & 4) == 0;
    bool refused = false;
    const auto table = InvoiceSpecText::StringToSpecArray(text, escaped, &refused);
    if (!table)
        return 0;
    if (table->size() > InvoiceSpecText::kMaxRows)
        __builtin_trap();
    ReportLayout layout;
    switch (choice & 3) {
    case 0:
        InvoiceSpecText::SetColumnTable(*table, layout);
        break;
    case 1:
        InvoiceSpecText::SetFieldTable(*table, layout);
        break;
    default:
        InvoiceSpecText::SetDrawItemTable(*table, layout);
        break;
    }
    // What was set is written and read again as the next save would, and
    // reads back cell for cell as it was written.
    const InvoiceSpecText::Table tables[] = {InvoiceSpecText::ColumnTable(layout),
                                             InvoiceSpecText::FieldTable(layout),
                                             InvoiceSpecText::DrawItemTable(layout)};
    for (const auto& written : tables) {
        const auto back = InvoiceSpecText::StringToSpecArray(InvoiceSpecText::SpecArrayToString(written));
        if (!back || *back != written)
            __builtin_trap();
    }
    return 0;
}
