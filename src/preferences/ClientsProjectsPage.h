#pragma once

#include "preferences/PrefsPage.h"

class QLineEdit;

// Page 4, "Clients & Projects": whether clients need codes, how job numbers
// are given, and what the project editor asks for. Client codes cannot be
// switched off while the time export writes LEDES or AccountEdge files.
class ClientsProjectsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit ClientsProjectsPage(QWidget* parent = nullptr);

    // The first automatic job number is stored when its field is left.
    void Leaving() override;

private:
    QLineEdit* m_jobNumFld = nullptr;
};
