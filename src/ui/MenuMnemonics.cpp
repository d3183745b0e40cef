#include "ui/MenuMnemonics.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPair>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

// The position of the marked letter, or -1.
qsizetype markedAt(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // a shown "&"
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The letters a caption could be given, in the order they are preferred
// (the first characters of its words, then the others), each with the
// place its marker would go; letters in taken are left out.
QList<QPair<QChar, qsizetype>> freeLetters(const QString& caption, const QSet<QChar>& taken)
{
    QList<QPair<QChar, qsizetype>> starts;
    QList<QPair<QChar, qsizetype>> others;
    QSet<QChar> seen = taken;
    QSet<QChar> inner;
    bool afterLetter = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            ++i; // "&&": one shown "&", no letter
            afterLetter = false;
            continue;
        }
        const bool letter = c.isLetterOrNumber();
        const QChar lower = c.toLower();
        if (letter && !afterLetter && !seen.contains(lower)) {
            seen.insert(lower);
            starts.append({lower, i});
        } else if (letter && !seen.contains(lower) && !inner.contains(lower)) {
            inner.insert(lower);
            others.append({lower, i});
        }
        afterLetter = letter;
    }
    for (const auto& other : std::as_const(others)) {
        if (!seen.contains(other.first))
            starts.append(other);
    }
    // A small "j" draws its descender over its mark, so the user sees no
    // letter: it is taken only when no other letter is free.
    std::stable_partition(starts.begin(), starts.end(),
                          [&](const QPair<QChar, qsizetype>& letter) { return caption.at(letter.second) != QLatin1Char('j'); });
    return starts;
}

// Gives each caption a letter of its own among the others and those in
// reserved. Letters already held by earlier captions are kept; the others
// are matched so that as many captions as can be get one, each as near the
// front of its preferences as the others leave it. Empty captions stay.
QStringList letterAll(const QStringList& given, const QSet<QChar>& reserved)
{
    QStringList result = given;
    QSet<QChar> taken = reserved;
    QList<qsizetype> without;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given.at(i).isEmpty())
            continue;
        const QChar letter = MenuMnemonics::Letter(given.at(i));
        if (!letter.isNull() && !taken.contains(letter))
            taken.insert(letter);
        else
            without.append(i);
    }
    if (without.isEmpty())
        return result;
    QList<QString> captions;
    QList<QList<QPair<QChar, qsizetype>>> choices;
    for (const qsizetype i : std::as_const(without)) {
        captions.append(MenuMnemonics::WithoutLetter(given.at(i)));
        choices.append(freeLetters(captions.last(), taken));
    }
    QHash<QChar, qsizetype> owner;  // letter -> item
    QList<qsizetype> chosen(without.size(), -1); // item -> index in its choices
    QSet<QChar> visited;
    // An item takes its first free letter; only when none is free does it
    // move an earlier item to another of that item's letters.
    std::function<bool(qsizetype)> place = [&](qsizetype item) {
        const auto& letters = choices.at(item);
        for (qsizetype k = 0; k < letters.size(); ++k) {
            if (!owner.contains(letters.at(k).first)) {
                owner.insert(letters.at(k).first, item);
                chosen[item] = k;
                return true;
            }
        }
        for (qsizetype k = 0; k < letters.size(); ++k) {
            const QChar letter = letters.at(k).first;
            if (visited.contains(letter))
                continue;
            visited.insert(letter);
            if (place(owner.value(letter))) {
                owner.insert(letter, item);
                chosen[item] = k;
                return true;
            }
        }
        return false;
    };
    for (qsizetype item = 0; item < without.size(); ++item) {
        visited.clear();
        place(item);
    }
    for (qsizetype item = 0; item < without.size(); ++item) {
        QString caption = captions.at(item);
        if (chosen.at(item) >= 0)
            caption.insert(choices.at(item).at(chosen.at(item)).second, QLatin1Char('&'));
        result[without.at(item)] = caption;
    }
    return result;
}

void assignAll(const QList<QAction*>& actions)
{
    QStringList captions;
    for (QAction* action : actions)
        captions.append(action->isSeparator() ? QString() : action->text());
    const QStringList lettered = letterAll(captions, {});
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (lettered.at(i) != captions.at(i))
            actions.at(i)->setText(lettered.at(i));
    }
}

void keepMenu(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [guarded = QPointer<QMenu>(menu)] {
        if (guarded)
            MenuMnemonics::Assign(guarded);
    });
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu())
            keepMenu(submenu);
    }
}

} // namespace

namespace MenuMnemonics {

QChar Letter(const QString& caption)
{
    const qsizetype at = markedAt(caption);
    return at < 0 ? QChar() : caption.at(at).toLower();
}

QString WithoutLetter(const QString& caption)
{
    const qsizetype at = markedAt(caption);
    if (at < 0)
        return caption;
    return QString(caption).remove(at - 1, 1);
}

QString WithLetter(const QString& caption, const QSet<QChar>& taken)
{
    if (markedAt(caption) >= 0)
        return caption;
    const auto letters = freeLetters(caption, taken);
    if (letters.isEmpty())
        return caption;
    return QString(caption).insert(letters.first().second, QLatin1Char('&'));
}

void Assign(const QList<QAction*>& items) { assignAll(items); }

QStringList WithLetters(const QStringList& captions, const QSet<QChar>& taken) { return letterAll(captions, taken); }

void Assign(QMenu* menu)
{
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    assignAll(actions);
    for (QAction* action : actions) {
        if (QMenu* submenu = action->menu())
            Assign(submenu);
    }
}

void Keep(QMenuBar* bar)
{
    if (!bar)
        return;
    const QList<QAction*> titles = bar->actions();
    assignAll(titles);
    for (QAction* title : titles) {
        if (QMenu* menu = title->menu()) {
            Assign(menu);
            keepMenu(menu);
        }
    }
}

} // namespace MenuMnemonics
