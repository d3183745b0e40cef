#include "invoices/InvoiceReport.h"

InvoiceReport::InvoiceReport(double reportID) : ReportControl(reportID) {}
