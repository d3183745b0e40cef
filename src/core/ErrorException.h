#pragma once

#include "core/RuntimeException.h"

#include <QString>
#include <exception>

// The kinds of failure that bug reports name.
enum class FailureKind {
    Other,
    OutOfMemory,
    NilObject,
    OutOfBounds,
    IllegalCast,
    TypeMismatch,
    StackOverflow,
    KeyNotFound,
    UnsupportedFormat,
    InvalidParent,
    KeyChain,
    OLE,
    RegistryAccessError,
    ShellNotAvailable,
    ShellNotRunning,
    SOAP,
    Spotlight,
    ThreadAlreadyRunning,
    Xml,
    XmlDom,
    XmlReader,
};

// The error trail: the failure first caught, and the label of every method
// it passed through on its way up, innermost first, one per line.
class ErrorException : public RuntimeException {
public:
    // Adds the label to the trail, then keeps the caught failure (null when none).
    ErrorException(std::exception_ptr caught, const QString& label);

    // Appends the label and a line end to the trail; labels are not checked.
    void AddToHistory(const QString& label);

    // The kind of the failure first caught, as bug reports name it; empty when
    // it is none of the known kinds.
    [[nodiscard]] QString ErrorType() const;

    // The kind of the failure first caught; Other when none is known.
    [[nodiscard]] FailureKind Kind() const;

    [[nodiscard]] const std::exception_ptr& type() const { return m_type; }
    [[nodiscard]] const QString& Where() const { return m_where; }

    // The message of the failure first caught, when it carries one.
    [[nodiscard]] QString CaughtMessage() const;

    // True when the failure first caught is an EndException.
    [[nodiscard]] bool IsEnd() const;

private:
    std::exception_ptr m_type;
    QString m_where;
};
