#pragma once

#include <QString>
#include <exception>
#include <string>

// The base of every failure the program raises on purpose. The kinds below
// stand for the failures the error trail names in bug reports; standard
// library failures (std::bad_alloc, std::out_of_range, ...) are mapped onto
// the same names where a failure is classified.
class RuntimeException : public std::exception {
public:
    RuntimeException() = default;
    explicit RuntimeException(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    ~RuntimeException() override = default;

    [[nodiscard]] const QString& Message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

#define QM_DECLARE_RUNTIME_EXCEPTION(Name)                          \
    class Name : public RuntimeException {                          \
    public:                                                         \
        using RuntimeException::RuntimeException;                   \
    };

QM_DECLARE_RUNTIME_EXCEPTION(OutOfMemoryException)
QM_DECLARE_RUNTIME_EXCEPTION(NilObjectException)
QM_DECLARE_RUNTIME_EXCEPTION(OutOfBoundsException)
QM_DECLARE_RUNTIME_EXCEPTION(IllegalCastException)
QM_DECLARE_RUNTIME_EXCEPTION(TypeMismatchException)
QM_DECLARE_RUNTIME_EXCEPTION(StackOverflowException)
QM_DECLARE_RUNTIME_EXCEPTION(KeyNotFoundException)
QM_DECLARE_RUNTIME_EXCEPTION(UnsupportedFormatException)
QM_DECLARE_RUNTIME_EXCEPTION(InvalidParentException)
QM_DECLARE_RUNTIME_EXCEPTION(KeyChainException)
QM_DECLARE_RUNTIME_EXCEPTION(OLEException)
QM_DECLARE_RUNTIME_EXCEPTION(RegistryAccessErrorException)
QM_DECLARE_RUNTIME_EXCEPTION(ShellNotAvailableException)
QM_DECLARE_RUNTIME_EXCEPTION(ShellNotRunningException)
QM_DECLARE_RUNTIME_EXCEPTION(SOAPException)
QM_DECLARE_RUNTIME_EXCEPTION(SpotlightException)
QM_DECLARE_RUNTIME_EXCEPTION(ThreadAlreadyRunningException)
QM_DECLARE_RUNTIME_EXCEPTION(XmlException)
QM_DECLARE_RUNTIME_EXCEPTION(XmlDomException)
QM_DECLARE_RUNTIME_EXCEPTION(XmlReaderException)
QM_DECLARE_RUNTIME_EXCEPTION(UnsupportedOperationException)
// Raised to end the program from deep inside a call chain; the error
// handler passes over it instead of reporting it.
QM_DECLARE_RUNTIME_EXCEPTION(EndException)
