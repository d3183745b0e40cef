#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Controls that behave exactly as the plain ones; the names stay so that
// dialogs built from them read as they were designed.
using XPlatLabel = QLabel;
using XPlatPopupMenu = QComboBox;
using XPlatPushbutton = QPushButton;
