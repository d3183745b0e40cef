#pragma once

// The Utilities module: dates as day numbers, locale symbols and number
// texts, file names and dialogs. One header per topic.
#include "core/UtilitiesDates.h"
#include "core/UtilitiesFiles.h"
#include "core/UtilitiesNumbers.h"
