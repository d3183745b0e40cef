#include "invoices/Invoice.h"
