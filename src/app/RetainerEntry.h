#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class CategoryListing;
class DataEntry;
class OBDataBase;
class ProjectListing;
class UserListing;

// A retainer: money a client paid in advance for a project, recorded as one
// entry of the retainer type (-4).
namespace RetainerEntry {

// What the user answered, question by question.
struct Answers {
    std::shared_ptr<ProjectListing> project;
    std::shared_ptr<CategoryListing> category; // a retainer category
    QString amount;                            // as typed, in the locale's form
    QDate date;
    QString note;                              // empty: "--"
    std::shared_ptr<UserListing> timekeeper;
};

// The questions in the order they are asked; each answers null, an empty
// text or a null date when the user cancelled.
struct Questions {
    // Whether a retainer category exists to choose; without one the
    // questions are not asked and the user is told how to make one.
    std::function<bool()> retainerCategory;
    std::function<std::shared_ptr<ProjectListing>()> project;
    std::function<std::shared_ptr<CategoryListing>()> category;
    std::function<QString()> amount;
    std::function<QDate()> date;
    std::function<QString()> note;
    std::function<std::shared_ptr<UserListing>()> timekeeper;
};

// Asks the questions one after another and stops silently at the first
// one left unanswered; the note alone may stay empty. With no retainer
// category it asks nothing and tells how to make one
// (NoRetainerCategoryText). True when every answer needed came in.
bool Ask(const Questions& questions, Answers& answers);

// Whether the data file holds a billing category of the retainer type that
// the chooser offers (one with a name). True when the file cannot tell, so
// the chooser is shown as before.
[[nodiscard]] bool HasRetainerCategory(OBDataBase* database);
// What the user is told when there is no retainer category.
[[nodiscard]] QString NoRetainerCategoryText();

// The unsaved entry of the answers in the database: the category with its
// rate (not its markup or taxes), the project and its client, the amount
// (read by Globals::ReadTypedAmount) as net charges, the date, the note and
// the timekeeper.
[[nodiscard]] std::unique_ptr<DataEntry> Build(OBDataBase* database, const Answers& answers);

// Builds the entry and stores it in the main data file; an amount that is
// no amount is refused with a message and stores nothing, a failed save is
// told ("There was a problem saving the retainer entry."). True when it was
// stored.
bool Save(const Answers& answers);

} // namespace RetainerEntry
