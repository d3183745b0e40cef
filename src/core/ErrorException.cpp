/*
 * Keeps a captured failure beside a growing text trail and answers questions about that failure by
 * throwing it again and seeing which handler takes it. Kind turns the dynamic type into an
 * enumerator and ErrorType turns that into report text, while CaughtMessage and IsEnd each do
 * their own rethrow. The captured pointer is set once in the constructor and not changed here
 * afterwards, so these queries can be repeated in any order; later calls to AddToHistory lengthen
 * only the trail.
 */
#include "core/ErrorException.h"

#include <new>
#include <stdexcept>

ErrorException::ErrorException(std::exception_ptr caught, const QString& label)
{
    // Built with "A" and then given "B", the trail reads "A\nB\n"; an empty label still adds a
    // blank line.
    AddToHistory(label);
    m_type = std::move(caught);
}

void ErrorException::AddToHistory(const QString& label)
{
    m_where += label;
    m_where += QLatin1Char('\n');
}

FailureKind ErrorException::Kind() const
{
    // std::rethrow_exception requires a non-null pointer, so the empty case has to leave before
    // the try.
    if (!m_type)
        return FailureKind::Other;
    try {
        // Handlers are tried from top to bottom and also match derived classes, so a new type must
        // stand above any base of it listed here. Standard library failures share a kind with
        // their counterparts: the std::out_of_range from a vector's at() gives OutOfBounds, just
        // as OutOfBoundsException does.
        std::rethrow_exception(m_type);
    } catch (const OutOfMemoryException&) { return FailureKind::OutOfMemory;
    } catch (const std::bad_alloc&) { return FailureKind::OutOfMemory;
    } catch (const NilObjectException&) { return FailureKind::NilObject;
    } catch (const OutOfBoundsException&) { return FailureKind::OutOfBounds;
    } catch (const std::out_of_range&) { return FailureKind::OutOfBounds;
    } catch (const IllegalCastException&) { return FailureKind::IllegalCast;
    } catch (const std::bad_cast&) { return FailureKind::IllegalCast;
    } catch (const TypeMismatchException&) { return FailureKind::TypeMismatch;
    } catch (const StackOverflowException&) { return FailureKind::StackOverflow;
    } catch (const KeyNotFoundException&) { return FailureKind::KeyNotFound;
    } catch (const UnsupportedFormatException&) { return FailureKind::UnsupportedFormat;
    } catch (const InvalidParentException&) { return FailureKind::InvalidParent;
    } catch (const KeyChainException&) { return FailureKind::KeyChain;
    } catch (const OLEException&) { return FailureKind::OLE;
    } catch (const RegistryAccessErrorException&) { return FailureKind::RegistryAccessError;
    } catch (const ShellNotAvailableException&) { return FailureKind::ShellNotAvailable;
    } catch (const ShellNotRunningException&) { return FailureKind::ShellNotRunning;
    } catch (const SOAPException&) { return FailureKind::SOAP;
    } catch (const SpotlightException&) { return FailureKind::Spotlight;
    } catch (const ThreadAlreadyRunningException&) { return FailureKind::ThreadAlreadyRunning;
    } catch (const XmlException&) { return FailureKind::Xml;
    } catch (const XmlDomException&) { return FailureKind::XmlDom;
    } catch (const XmlReaderException&) { return FailureKind::XmlReader;
    } catch (...) {
        // A std::runtime_error, or a thrown value such as an int, ends here, and ErrorType then
        // gives an empty string.
        return FailureKind::Other;
    }
}

QString ErrorException::ErrorType() const
{
    // The texts don't follow one pattern: TypeMismatch and StackOverflow carry no "Exception"
    // suffix, and the XML names are in capitals. Derive none of them from the enumerator's name.
    switch (Kind()) {
    case FailureKind::Other: return {};
    case FailureKind::OutOfMemory: return QStringLiteral("OutOfMemoryException");
    case FailureKind::NilObject: return QStringLiteral("NilObjectException");
    case FailureKind::OutOfBounds: return QStringLiteral("OutOfBoundsException");
    case FailureKind::IllegalCast: return QStringLiteral("IllegalCastException");
    case FailureKind::TypeMismatch: return QStringLiteral("TypeMismatch");
    case FailureKind::StackOverflow: return QStringLiteral("StackOverflow");
    case FailureKind::KeyNotFound: return QStringLiteral("KeyNotFoundException");
    case FailureKind::UnsupportedFormat: return QStringLiteral("UnsupportedFormatException");
    case FailureKind::InvalidParent: return QStringLiteral("InvalidParentException");
    case FailureKind::KeyChain: return QStringLiteral("KeyChainException");
    case FailureKind::OLE: return QStringLiteral("OLEException");
    case FailureKind::RegistryAccessError: return QStringLiteral("RegistryAccessErrorException");
    case FailureKind::ShellNotAvailable: return QStringLiteral("ShellNotAvailableException");
    case FailureKind::ShellNotRunning: return QStringLiteral("ShellNotRunningException");
    case FailureKind::SOAP: return QStringLiteral("SOAPException");
    case FailureKind::Spotlight: return QStringLiteral("SpotlightException");
    case FailureKind::ThreadAlreadyRunning: return QStringLiteral("ThreadAlreadyRunningException");
    case FailureKind::Xml: return QStringLiteral("XMLException");
    case FailureKind::XmlDom: return QStringLiteral("XMLDomException");
    case FailureKind::XmlReader: return QStringLiteral("XMLReaderException");
    }
    // Reached only by a value outside the listed enumerators; with no default above, compilers can
    // warn when a new kind lacks its text.
    return {};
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
        // what() returns plain bytes, read here as UTF-8; invalid sequences become replacement
        // characters.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

bool ErrorException::IsEnd() const
{
    if (!m_type)
        return false;
    // Kind has no handler naming EndException, so this question needs its own rethrow; classes
    // derived from it count too.
    try {
        std::rethrow_exception(m_type);
    } catch (const EndException&) {
        return true;
    } catch (...) {
        return false;
    }
}
