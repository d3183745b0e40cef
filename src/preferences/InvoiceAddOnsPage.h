#pragma once

#include "preferences/PrefsPage.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// Page 16, "Invoice add-ons": the payment due date a new invoice carries
// (its lead-in text, the days after the invoice date, where it stands,
// with an example of the line as an invoice dated today would print it)
// and the interest a balance-forward invoice adds.
class InvoiceAddOnsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit InvoiceAddOnsPage(QWidget* parent = nullptr);

    // Renews the example: the day it counts from is today.
    void Fill() override;

    [[nodiscard]] QCheckBox* PaymentDueBox() const { return m_paymentDue; }
    [[nodiscard]] QLineEdit* LeadInField() const { return m_leadIn; }
    [[nodiscard]] QLineEdit* DueDaysField() const { return m_dueDays; }
    [[nodiscard]] QLabel* SampleLabel() const { return m_sample; }
    // 0 "Footer", 1 "Header".
    [[nodiscard]] QRadioButton* PlaceButton(int place) const { return m_place.at(place); }
    // The controls enabled exactly while the due date is shown.
    [[nodiscard]] const QList<QWidget*>& DueDateControls() const { return m_dueDateControls; }
    [[nodiscard]] QLineEdit* InterestRateField() const { return m_interestRate; }
    [[nodiscard]] QLineEdit* InterestDaysField() const { return m_interestDays; }

    // The example of the due-date line: the message of an invoice dated
    // today while the line is shown, else nothing.
    [[nodiscard]] static QString DueDateSample();

private:
    void EnablePaymentDueDateControls(bool enabled);
    void ShowDueDateSample();

    QCheckBox* m_paymentDue;
    QLineEdit* m_leadIn;
    QLineEdit* m_dueDays;
    QLabel* m_sample;
    QList<QRadioButton*> m_place;
    QList<QWidget*> m_dueDateControls;
    QLineEdit* m_interestRate;
    QLineEdit* m_interestDays;
};
