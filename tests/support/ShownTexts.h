#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The words a window shows of its own: captions of labels, buttons, check
// boxes, group boxes and tabs, and the headings of its lists; the window's
// title first.
inline QStringList ShownTexts(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        texts << box->title();
    for (const QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            texts << tabs->tabText(tab);
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section)
            texts << header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    texts.removeAll(QString());
    return texts;
}

// The texts that name the word, alone or as a plural, in any case.
inline QStringList Naming(const QStringList& texts, const QString& word)
{
    const QRegularExpression whole(QStringLiteral("\\b%1s?\\b").arg(QRegularExpression::escape(word)),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& text : texts) {
        if (whole.match(text).hasMatch())
            found << text;
    }
    return found;
}
