#pragma once

#include <QString>
#include <QWidget>

// One page of the preferences window (pages 1 to 20, in the order of the
// window's list). A page builds its controls once, binds each one to its
// setting (PrefBinding) and keeps its enabling rules; the window shows one
// page at a time and tells every page when it is filled again and when the
// preferences are about to be written.
class PrefsPage : public QWidget {
    Q_OBJECT
public:
    PrefsPage(int number, QString title, QWidget* parent = nullptr);
    // A page of the window's own, titled as its row in the list
    // (PrefsPageTitle).
    explicit PrefsPage(int number, QWidget* parent = nullptr);

    // The page's number, 1 to 20, and its row text in the window's list.
    [[nodiscard]] int Number() const { return m_number; }
    [[nodiscard]] QString Title() const { return m_title; }

    // The window is opened or brought forward again: show what bound
    // controls do not follow by themselves (menus built from the data file,
    // embedded panels, files that may have moved). Stores nothing, but the
    // default of a name that may not stay empty.
    virtual void Fill() {}

    // The preferences are about to be written (the window closes or loses
    // the focus): store what a field holds only until it is left.
    virtual void Leaving() {}

    // Whether the window may close now; a page that refuses has told the
    // user why.
    [[nodiscard]] virtual bool MayClose() { return true; }

    // The help topic of the page's "?" button.
    [[nodiscard]] virtual QString HelpTopic() const { return m_title; }

private:
    int m_number;
    QString m_title;
};
