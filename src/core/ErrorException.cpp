#include "core/ErrorException.h"

#include <new>
#include <stdexcept>

ErrorException::ErrorException(std::exception_ptr caught, const QString& label)
{
    AddToHistory(label);
    m_type = std::move(caught);
}

void ErrorException::AddToHistory(const QString& label)
{
    m_where += label;
    m_where += QLatin1Char('\n');
}

QString ErrorException::ErrorType() const
{
    if (!m_type)
        return {};
    try {
        std::rethrow_exception(m_type);
    } catch (const OutOfMemoryException&) { return QStringLiteral("OutOfMemoryException");
    } catch (const std::bad_alloc&) { return QStringLiteral("OutOfMemoryException");
    } catch (const NilObjectException&) { return QStringLiteral("NilObjectException");
    } catch (const OutOfBoundsException&) { return QStringLiteral("OutOfBoundsException");
    } catch (const std::out_of_range&) { return QStringLiteral("OutOfBoundsException");
    } catch (const IllegalCastException&) { return QStringLiteral("IllegalCastException");
    } catch (const std::bad_cast&) { return QStringLiteral("IllegalCastException");
    } catch (const TypeMismatchException&) { return QStringLiteral("TypeMismatch");
    } catch (const StackOverflowException&) { return QStringLiteral("StackOverflow");
    } catch (const KeyNotFoundException&) { return QStringLiteral("KeyNotFoundException");
    } catch (const UnsupportedFormatException&) { return QStringLiteral("UnsupportedFormatException");
    } catch (const InvalidParentException&) { return QStringLiteral("InvalidParentException");
    } catch (const KeyChainException&) { return QStringLiteral("KeyChainException");
    } catch (const OLEException&) { return QStringLiteral("OLEException");
    } catch (const RegistryAccessErrorException&) { return QStringLiteral("RegistryAccessErrorException");
    } catch (const ShellNotAvailableException&) { return QStringLiteral("ShellNotAvailableException");
    } catch (const ShellNotRunningException&) { return QStringLiteral("ShellNotRunningException");
    } catch (const SOAPException&) { return QStringLiteral("SOAPException");
    } catch (const SpotlightException&) { return QStringLiteral("SpotlightException");
    } catch (const ThreadAlreadyRunningException&) { return QStringLiteral("ThreadAlreadyRunningException");
    } catch (const XmlException&) { return QStringLiteral("XMLException");
    } catch (const XmlDomException&) { return QStringLiteral("XMLDomException");
    } catch (const XmlReaderException&) { return QStringLiteral("XMLReaderException");
    } catch (...) {
        return {};
    }
}

QString ErrorException::CaughtMessage() const
{
    if (!m_type)
        return {};
    try {
        std::rethrow_exception(m_type);
    } catch (const RuntimeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

bool ErrorException::IsEnd() const
{
    if (!m_type)
        return false;
    try {
        std::rethrow_exception(m_type);
    } catch (const EndException&) {
        return true;
    } catch (...) {
        return false;
    }
}
