#pragma once
// What the stock count benchmarks share: the module on the benchmark's connection (company 1
// current, the shared search dialogs made) and the count list shown on one count. The
// constructor exits the program when the count is not there; the destructor releases it all.

#include "BenchConnection.h"

#include "data/U_Datamodule_Library.h"
#include "search/SearchDialogs.h"
#include "stockcount/U_Contagem_Balanco.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

struct CountBench {
    PGconn *conn = benchConnect();
    korva::TDataModule_Library dm;
    QWidget dono;
    std::unique_ptr<korva::TF_Contagem_Balanco> lista;

    explicit CountBench(double chave)
    {
        dm.Database1->attach(conn);
        dm.SetEmpresa(1);
        korva::CreateSearchDialogs(&dono);
        lista = std::make_unique<korva::TF_Contagem_Balanco>();
        lista->show();
        if (!lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {chave})) {
            std::fprintf(stderr, "count %.0f not found\n", chave);
            std::exit(1);
        }
    }
    ~CountBench()
    {
        lista.reset();
        korva::ReleaseSearchDialogs();
        dm.Database1->detach();
        PQfinish(conn);
    }
    CountBench(const CountBench &) = delete;
    CountBench &operator=(const CountBench &) = delete;
};
