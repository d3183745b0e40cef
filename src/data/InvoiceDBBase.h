#pragma once

#include "data/OBDataBase.h"

#include <functional>

// An invoice file (".qmmi"): creating it at the current version, opening it
// (defensively: it comes from outside) and upgrading an older file step by
// step, each step in one transaction after a safety copy of the file.
class InvoiceDBBase : public OBDataBase {
public:
    // The current schema version of invoice files.
    static constexpr double kCurrentVersion = 3;

    explicit InvoiceDBBase(QString file);

    // Creates the file, its five tables and the version row.
    bool NewInvoiceFile();

    // Connects to the existing file, makes sure the link tables exist in the
    // main data file, and upgrades the file; true when it is ready.
    bool OpenInvoiceFile();

    // Makes sure the five tables exist.
    bool CreateNewInvoiceListingTable();

    // Reads the version and runs the ladder until the file is current.
    bool InvoiceVersionCheck(const QString& file, bool retry = false);

    // Writes the version row of the database.
    void SetInvoiceVersion(OBDataBase* database, double version);

    // Runs the one step that follows the stored version.
    bool UpdateInvoiceVersion(double version, const QString& file);

protected:
    // The frame of an upgrade step: the safety copy, then the statements in
    // one transaction with the new version stamped at its end; a body
    // returning false, or a failing commit, rolls the whole step back.
    bool RunUpgradeStep(const char* label, const QString& file, double target,
                        const std::function<bool()>& body);

    bool UpdateInvoiceTo1Point1(const QString& file);
    bool UpdateInvoiceTo1Point2(const QString& file);
    bool UpdateInvoiceTo1Point3(const QString& file);
    bool UpdateInvoiceTo1Point4(const QString& file);
    bool UpdateInvoiceTo1Point5(const QString& file);
    bool UpdateInvoiceTo1Point6(const QString& file);
    bool UpdateInvoiceTo1Point8(const QString& file);
    bool UpdateInvoiceTo2(const QString& file);
    bool UpdateInvoiceTo3(const QString& file);
};
