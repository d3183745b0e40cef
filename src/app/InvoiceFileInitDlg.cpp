/*
 * Asks a modal question with three buttons and reports which one was pressed. The two accepting
 * buttons record their choice in the dialog object, and Init reads it from there once exec() has
 * returned.
 */
#include "app/InvoiceFileInitDlg.h"

#include "core/AppConstants.h"
#include "ui/DialogIconContainer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

InvoiceFileInitDlg::InvoiceFileInitDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InvoiceFileInitDlg"));
    setWindowTitle(QStringLiteral("Create/Open Invoice File"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* icon = new DialogIconContainer(this);
    QString text = QStringLiteral("Would you like to create a new Quillmark Manager Invoice file or open an existing "
                                  "Quillmark Manager Invoice file?");
    // Both mentions of the name are replaced, so the question follows kApplicationName.
    text.replace(QStringLiteral("Quillmark Manager"), AppConstants::kApplicationName());
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setWordWrap(true);
    label->setMinimumWidth(313);

    auto* buttons = new QDialogButtonBox(this);
    // Left to right: Cancel, Existing, New.
    auto* openButton = buttons->addButton(QStringLiteral("&Existing"), QDialogButtonBox::AcceptRole);
    openButton->setObjectName(QStringLiteral("OpenBtn"));
    auto* newButton = buttons->addButton(QStringLiteral("New"), QDialogButtonBox::AcceptRole);
    newButton->setObjectName(QStringLiteral("NewBtn"));
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    // No default button: Return must not choose for the user.
    for (QPushButton* button : {newButton, openButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Tab goes New, Existing, Cancel, whatever order the button box lays them out in.
    setTabOrder(newButton, openButton);
    setTabOrder(openButton, cancelButton);

    connect(newButton, &QPushButton::clicked, this, [this] {
        // New and Existing both accept, so the dialog's result code cannot tell them apart. The
        // choice is stored first so that it is already right when accept() sends its signals.
        m_choice = New;
        accept();
    });
    connect(openButton, &QPushButton::clicked, this, [this] {
        m_choice = Existing;
        accept();
    });
    // Rejecting leaves m_choice at its initial Cancelled.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(label, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int InvoiceFileInitDlg::Init()
{
    // The dialog lives on the stack, so it is gone before its parent could delete it; with no
    // active window it simply has no parent.
    InvoiceFileInitDlg dialog(QApplication::activeWindow());
    dialog.exec();
    return dialog.Choice();
}
