#pragma once
// The module's data module on the suite's own database, attached to a raw connection as the
// host's connection is (no session set-up runs), with company 1 current.

#include "../dataset/TestDb.h"

#include "data/U_Datamodule_Library.h"

#include <memory>

struct ModuleDatabase {
    std::unique_ptr<korva::TDataModule_Library> dm;
    PGconn *raw = nullptr;

    void setUp()
    {
        dm = std::make_unique<korva::TDataModule_Library>();
        raw = testdb::rawConnect();
        dm->Database1->attach(raw);
        dm->SetEmpresa(1);
    }
    void tearDown()
    {
        dm->Database1->detach();
        dm.reset();
        PQfinish(raw);
    }
    QString scalar(const QString &sql) const { return testdb::scalar(raw, sql); }
};
