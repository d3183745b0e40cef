#pragma once

// The ids of the report fields and columns. The values are the numbers the
// layouts, the templates and the invoice files store (and, for most, the
// string preference that holds the field's label); they never change.
enum class FieldId : int {
    Title = -5,
    BusinessInfo = -43,
    // The page's own items above a group's entries, never stored.
    GroupDescription = -2,
    GroupCaption = -1,
    CustomField = 1,
    Rate = 5,
    Date = 7,
    Timekeeper = 8,
    Client = 9,
    Project = 10,
    Category = 11,
    Net = 12,
    Hours = 13,
    Notes = 14,
    ClientCode = 16,
    JobNumber = 17,
    Estimate = 18,
    Tax1 = 20,
    Tax2 = 21,
    Tax3 = 22,
    InvoiceNumber = 24,
    InvoiceDate = 25,
    Writeoff = 27,
    Markup = 31,
    PageCount = 32,
    PrintDate = 33,
    DateRange = 34,
    Charges = 42,
    Contact = 44,
    Address = 45,
    AmountDue = 51,
    Description = 55,
    InvoiceBalance = 75,
    InvoiceListNumber = 76,
    DueDateMessage = 82,
    Company = 92,
    // Free texts take the ids from here up.
    FirstFreeText = 100,
    InvoiceTotalNote = 101,
};

// The number a field id is stored as.
constexpr int Id(FieldId field) { return static_cast<int>(field); }

// The field id a stored number names. Any number is kept: a template or an
// invoice file may hold ids the program has no name for.
constexpr FieldId FieldIdOf(int number) { return static_cast<FieldId>(number); }

// A free text of the layout (the title and the business info are not).
constexpr bool IsFreeText(FieldId field) { return Id(field) >= Id(FieldId::FirstFreeText); }
