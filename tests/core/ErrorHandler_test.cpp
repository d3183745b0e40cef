/*
 * Drives failures through Trail, TrailHandler and Globals::HandleError and checks the text that
 * reaches the presenter: one label per line from the innermost method outwards, then a carriage
 * return and the kind of the failure. HandlerScope swaps the shared presenter and cleanup for
 * recording ones, so a test raises a failure first and then reads shown and cleanups. Tests that
 * need another callback set it after building the scope, whose destructor still puts back what
 * stood before.
 */
#include "core/ErrorException.h"
#include "core/ErrorHandler.h"
#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Installs a recording presenter and cleanup for one test, and restores the
// previous ones after it.
class HandlerScope {
public:
    HandlerScope()
    {
        // Each setter returns the callback it replaces, kept here for the destructor. Both lambdas
        // capture this, so they must not stay installed once the scope is gone.
        m_previousPresenter = Globals::SetErrorPresenter([this](const QString& text) { shown << text; });
        m_previousCleanup = Globals::SetErrorCleanup([this] { ++cleanups; });
    }
    ~HandlerScope()
    {
        Globals::SetErrorPresenter(std::move(m_previousPresenter));
        Globals::SetErrorCleanup(std::move(m_previousCleanup));
    }

    QStringList shown;
    int cleanups = 0;

private:
    Globals::ErrorPresenter m_previousPresenter;
    Globals::ErrorCleanup m_previousCleanup;
};

// The throw sits under the deepest of three labels; each label is added as the failure travels
// outwards, so the handler's own comes last.
void inner() { Trail("C.Inner", [] { throw OutOfBoundsException(); }); }
void outerHandler() { TrailHandler("A.Button.Action", [] { Trail("B.Middle", [] { inner(); }); }); }

} // namespace

TEST(ErrorHandler, TrailFromAnEventHandlerIsShownWithItsKind)
{
    HandlerScope scope;
    outerHandler();
    EXPECT_EQ(scope.cleanups, 1);
    ASSERT_EQ(scope.shown.size(), 1);
    // Each label brings its own newline, so the kind is set off by the newline of the last label
    // plus one carriage return.
    EXPECT_EQ(scope.shown[0], QStringLiteral("C.Inner\nB.Middle\nA.Button.Action\n\rOutOfBoundsException"));
}

TEST(ErrorHandler, RawExceptionIsWrappedUnderUnknown)
{
    struct Case {
        std::exception_ptr raised;
        const char* kind;
    };
    // A failure with no kind in the handler's list, a thrown integer and a null pointer still give
    // a report: the text then stops after the carriage return. std::bad_alloc is named like the
    // program's own out of memory kind.
    const Case cases[] = {
        {std::make_exception_ptr(std::runtime_error("x")), ""},
        {std::make_exception_ptr(NilObjectException()), "NilObjectException"},
        {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException"},
        {std::make_exception_ptr(TypeMismatchException()), "TypeMismatch"},
        {std::make_exception_ptr(StackOverflowException()), "StackOverflow"},
        {std::make_exception_ptr(ShellNotRunningException()), "ShellNotRunningException"},
        {std::make_exception_ptr(ThreadAlreadyRunningException()), "ThreadAlreadyRunningException"},
        // The handler's own list spells the XML kinds its way and knows
        // fewer kinds than ErrorType.
        {std::make_exception_ptr(XmlDomException()), "XmlDomException"},
        {std::make_exception_ptr(XmlReaderException()), "XmlReaderException"},
        {std::make_exception_ptr(XmlException()), ""},
        {std::make_exception_ptr(KeyChainException()), ""},
        {std::make_exception_ptr(SOAPException()), ""},
        {std::make_exception_ptr(42), ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        // A new scope for each case, so that shown holds the report of this case alone.
        HandlerScope scope;
        Globals::HandleError(c.raised);
        ASSERT_EQ(scope.shown.size(), 1);
        EXPECT_EQ(scope.shown[0], QStringLiteral("Unknown\n\r") + QString::fromUtf8(c.kind)) << c.kind;
    }
}

TEST(ErrorHandler, ErrorExceptionGivenAsPointerIsNotWrappedAgain)
{
    HandlerScope scope;
    try {
        Trail("X.Method", [] { throw KeyNotFoundException(); });
    } catch (...) {
        // The pointer holds an ErrorException that already carries X.Method. Wrapping it like a
        // raw failure would put Unknown into the text.
        Globals::HandleError(std::current_exception());
    }
    ASSERT_EQ(scope.shown.size(), 1);
    EXPECT_EQ(scope.shown[0], QStringLiteral("X.Method\n\rKeyNotFoundException"));
}

TEST(ErrorHandler, EndOfProgramCleansUpAndShowsNothing)
{
    HandlerScope scope;
    // EndException is tried raw and then through two labels; both ways must be recognised as the
    // end of the program, hence two cleanups and no text.
    Globals::HandleError(std::make_exception_ptr(EndException()));
    TrailHandler("App.Quit", [] { Trail("Deep.Method", [] { throw EndException(); }); });
    EXPECT_EQ(scope.cleanups, 2);
    EXPECT_TRUE(scope.shown.isEmpty());
}

TEST(ErrorHandler, KindOutsideTheListEndsWithTheCarriageReturn)
{
    const ErrorException error(std::make_exception_ptr(std::logic_error("own kind")), QStringLiteral("Own.Method"));
    EXPECT_EQ(Globals::FailureText(error), QStringLiteral("Own.Method\n\r"));
    EXPECT_TRUE(Globals::HandlerKindName(error).isEmpty());
}

TEST(ErrorHandler, WithoutPresenterTheReportGoesToTheErrorLog)
{
    TempFolders folders;
    // An empty function removes the callback, so the report has no presenter to go to.
    const Globals::ErrorPresenter previousPresenter = Globals::SetErrorPresenter({});
    const Globals::ErrorCleanup previousCleanup = Globals::SetErrorCleanup({});

    TrailHandler("Timer.Action", [] { throw IllegalCastException(); });

    Globals::SetErrorPresenter(previousPresenter);
    Globals::SetErrorCleanup(previousCleanup);
    const QByteArray log = TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName()));
    // The report keeps its inner newline in the log, and the two carriage returns at the end close
    // the entry.
    EXPECT_TRUE(log.contains("\rTimer.Action\n\rIllegalCastException\r\r")) << log.toStdString();
}

TEST(ErrorHandler, FailureInsideTheCleanupPassesUpUnlabelled)
{
    HandlerScope scope;
    // This replaces the scope's counting cleanup. It throws before anything is presented, which is
    // why shown stays empty.
    Globals::SetErrorCleanup([] { throw NilObjectException(); });
    const ErrorException error(nullptr, QStringLiteral("Any.Handler"));
    EXPECT_THROW(Globals::HandleError(error), NilObjectException);
    EXPECT_TRUE(scope.shown.isEmpty());
}

TEST(ErrorHandler, WorkerThreadFailureIsShownOnTheMainThread)
{
    HandlerScope scope;
    QThread* shownOn = nullptr;
    Globals::SetErrorPresenter([&](const QString& text) {
        shownOn = QThread::currentThread();
        scope.shown << text;
    });
    std::unique_ptr<QThread> worker(QThread::create([] { TrailHandler("ProgressThread.Run", [] { throw NilObjectException(); }); }));
    worker->start();
    // wait() blocks this thread without running its events, so the report is still queued when
    // shown is checked next.
    worker->wait();
    EXPECT_TRUE(scope.shown.isEmpty());

    // Delivers the queued report by hand, as no event loop runs in the test.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    ASSERT_EQ(scope.shown.size(), 1);
    EXPECT_EQ(scope.shown[0], QStringLiteral("ProgressThread.Run\n\rNilObjectException"));
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(scope.cleanups, 1);
}
