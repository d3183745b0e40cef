#include "reports/window/LogoDlogSheet.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LogoDlogSheet::LogoDlogSheet(int percent, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Header Art Scale"));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_field));
    m_field->setText(QString::number(percent));
    m_field->selectAll();
    auto* form = new QFormLayout;
    form->addRow(tr("Scale (percent):"), m_field);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int LogoDlogSheet::Percent() const
{
    return m_field->text().toInt();
}

std::optional<int> LogoDlogSheet::Init(int percent, QWidget* parent)
{
    LogoDlogSheet sheet(percent, parent);
    if (sheet.exec() != QDialog::Accepted)
        return std::nullopt;
    return sheet.Percent();
}
