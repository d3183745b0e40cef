/*
 * Drives exceptions through QMApplication::GuardedNotify and checks what the shared error
 * presenter is told. The delivery tests install a PresenterScope, hand GuardedNotify a callable
 * that throws or returns, and then compare the return value and the collected texts. The presenter
 * and the cleanup are global, so a scope has to live through the calls it watches and puts back
 * what it replaced when it ends.
 */
#include "app/QMApplication.h"
#include "core/ErrorException.h"
#include "core/ErrorHandler.h"
#include "core/RuntimeException.h"
#include "support/TempFolders.h"

#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Catches what reaches the error handler's presenter for one test.
class PresenterScope {
public:
    PresenterScope()
    {
        // The lambda holds this, so the scope has to stay in place while it is installed.
        m_previous = Globals::SetErrorPresenter([this](const QString& text) { shown.append(text); });
        m_previousCleanup = Globals::SetErrorCleanup({});
    }
    ~PresenterScope()
    {
        Globals::SetErrorPresenter(std::move(m_previous));
        Globals::SetErrorCleanup(std::move(m_previousCleanup));
    }
    QStringList shown;

private:
    Globals::ErrorPresenter m_previous;
    Globals::ErrorCleanup m_previousCleanup;
};

// An object whose event handler fails the way a faulty handler would.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw OutOfBoundsException(QStringLiteral("index 7"));
        if (e->type() == QEvent::Timer)
            throw std::runtime_error("plain failure");
        return QObject::event(e);
    }
};

} // namespace

TEST(QMApplication, LabelNamesReceiverClassAndEventType)
{
    QObject object;
    QTimer timer;
    QEvent user(QEvent::User);
    QEvent close(QEvent::Close);
    EXPECT_EQ(QMApplication::FailureLabel(&object, &user), QStringLiteral("QObject.User"));
    EXPECT_EQ(QMApplication::FailureLabel(&timer, &close), QStringLiteral("QTimer.Close"));
    // A null receiver and a null event each become "nil", so a label can be built without either.
    EXPECT_EQ(QMApplication::FailureLabel(nullptr, nullptr), QStringLiteral("nil.nil"));
}

TEST(QMApplication, FailureInAnEventHandlerReachesTheErrorHandler)
{
    TempFolders folders;
    PresenterScope presenter;
    ThrowingObject object;
    struct Case {
        QEvent::Type type;
        QString expectedText;
    };
    const Case cases[] = {
        {QEvent::User, QStringLiteral("ThrowingObject.User\n\rOutOfBoundsException")},
        // A failure of no known kind still arrives, with an empty kind name.
        {QEvent::Timer, QStringLiteral("ThrowingObject.Timer\n\r")},
    };
    for (const Case& c : cases) {
        presenter.shown.clear();
        QEvent event(c.type);
        const bool handled = QMApplication::GuardedNotify(&object, &event, [&] { return object.event(&event); });
        EXPECT_FALSE(handled);
        // ASSERT stops the test here, since at(0) below needs an entry.
        ASSERT_EQ(presenter.shown.size(), 1);
        // The metaObject of a class without Q_OBJECT is its base's.
        QString expected = c.expectedText;
        expected.replace(QStringLiteral("ThrowingObject"), QStringLiteral("QObject"));
        EXPECT_EQ(presenter.shown.at(0), expected);
    }
}

TEST(QMApplication, LabelledFailureKeepsItsOwnTrail)
{
    TempFolders folders;
    PresenterScope presenter;
    QObject object;
    QEvent event(QEvent::User);
    QMApplication::GuardedNotify(&object, &event, []() -> bool {
        // This error arrives with a label of its own. The expected text holds Inner.Method and
        // Outer.Handler on separate lines and no QObject.User, so GuardedNotify's label is not
        // added to an existing trail.
        ErrorException error(std::make_exception_ptr(NilObjectException()), QStringLiteral("Inner.Method"));
        error.AddToHistory(QStringLiteral("Outer.Handler"));
        throw error;
    });
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_EQ(presenter.shown.at(0), QStringLiteral("Inner.Method\nOuter.Handler\n\rNilObjectException"));
}

TEST(QMApplication, EndOfProgramIsPassedOverAndNormalDeliveryIsUntouched)
{
    TempFolders folders;
    PresenterScope presenter;
    QObject object;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QMApplication::GuardedNotify(&object, &event, []() -> bool { throw EndException(); }));
    EXPECT_TRUE(presenter.shown.isEmpty());
    EXPECT_TRUE(QMApplication::GuardedNotify(&object, &event, [] { return true; }));
    // A handler's own false comes back unchanged, so false alone does not tell a failure from an
    // event that was not handled; only the presenter does.
    EXPECT_FALSE(QMApplication::GuardedNotify(&object, &event, [] { return false; }));
    EXPECT_TRUE(presenter.shown.isEmpty());
}
