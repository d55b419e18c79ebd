/*
 * Lets tests add, change, delete and print rows of a small table through a list window and an
 * editor. TF_Lista creates the query, its update statements and the data source, then hands that
 * source to TF_Item, so both windows work on the same dataset and current row. The list's buttons
 * pass that query to the editor's inherited record methods. Changes are cached in the query, with
 * Upd_Item supplying the SQL that writes them. The script in EsquemaTeste has to run before the
 * query is opened.
 */
#pragma once
// A browse window and its record editor over a small table, as a module window would build
// them: they drive the framework's protocol end to end in the tests.
//
//   public.t_item (codigo numeric(6) key, nome varchar(40) not null, quantidade numeric(15,3)
//                  >= 0, obs varchar(40)); public.t_item_uso references it; sequence
//   public.sq_item gives new codes.

#include "framework/C_DetailGrid2.h"
#include "framework/C_EntryGrid2.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/services/DialogService.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"

#include <QPlainTextEdit>

namespace teste {

// Can be run repeatedly: objects and the user row that already exist are left alone. The sequence
// starts at 100, so codes below that are free for rows inserted by hand. The check on quantidade
// and the reference from t_item_uso let a test provoke errors from the server on saving and on
// deleting.
inline const char *EsquemaTeste = R"(
    create table if not exists public.t_item (codigo numeric(6) primary key, nome varchar(40) not null,
                                              quantidade numeric(15,3) check (quantidade >= 0), obs varchar(40));
    create table if not exists public.t_item_uso (codigo numeric(6) references public.t_item);
    create sequence if not exists public.sq_item start 100;
    insert into korva.usuario values (session_user, 'Teste') on conflict do nothing;)";

class TF_Item : public korva::TF_DetailGrid2 {
    Q_OBJECT
public:
    platform::DbEdit *DBEdit1, *DBEdit2, *DBEdit3;
    // A plain text box with no data source: what is typed here doesn't reach the OBS field.
    QPlainTextEdit *Memo1;
    platform::DbGrid *DBGrid2;
    korva::GridTableView *cxGrid1;
    // The name that DBEdit2Exit() refuses, compared exactly, case included. It is public so that a
    // test can choose another.
    QString nomeRecusado = QStringLiteral("RECUSADO");

    TF_Item(platform::DataSource *ds, QWidget *parent) : TF_DetailGrid2(parent)
    {
        setObjectName(QStringLiteral("F_Item"));
        setWindowTitle(QStringLiteral("Item"));
        DBEdit1 = new platform::DbEdit(ds, QStringLiteral("CODIGO"), this);
        DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        DBEdit2 = new platform::DbEdit(ds, QStringLiteral("NOME"), this);
        DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        DBEdit2->setExitHandler([this](platform::DbEdit &) { DBEdit2Exit(); });
        DBEdit3 = new platform::DbEdit(ds, QStringLiteral("QUANTIDADE"), this);
        DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
        Memo1 = new QPlainTextEdit(this);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        DBGrid2 = new platform::DbGrid(this);
        DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
        // Both grids read the dataset behind the edit fields, so they follow the record being
        // edited.
        DBGrid2->setDataset(ds->dataset());
        DBGrid2->setColumns({{QStringLiteral("codigo")}, {QStringLiteral("nome")}, {QStringLiteral("quantidade")}});
        cxGrid1 = new korva::GridTableView(this);
        cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
        cxGrid1->setDataset(ds->dataset());
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit2, DBEdit3, Memo1, DBGrid2, cxGrid1})
            Body()->addWidget(w);
        resize(500, 400);
        FirstTabField = DBEdit1;
    }

    void DBEdit2Exit()
    {
        // MainTable may still be null when focus leaves the field, so it is tested before the
        // field is read.
        if (MainTable && MainTable->fieldByName(QStringLiteral("NOME")).asString() == nomeRecusado) {
            platform::dialogs::messageBox(QStringLiteral("Nome recusado!"), platform::dialogs::TitleWarning,
                                          platform::DialogKind::Warning, platform::Ok);
            // The user has already seen the message, so the exception carries no text; it only
            // stops the steps that would follow leaving the field.
            throw platform::SilentAbort();
        }
    }
};

class TF_Lista : public korva::TF_EntryGrid2 {
    Q_OBJECT
public:
    platform::DbGrid *DBGrid1;
    platform::DataSource *DS_Item;
    platform::Query *Q_Item;
    platform::UpdateSql *Upd_Item;
    TF_Item *F_Item = nullptr;

    explicit TF_Lista(QWidget *parent = nullptr) : TF_EntryGrid2(parent)
    {
        setObjectName(QStringLiteral("F_Lista"));
        setWindowTitle(QStringLiteral("Itens de Teste"));
        Q_Item = new platform::Query(&korva::Data_Base(), this);
        Q_Item->setObjectName(QStringLiteral("Q_Item"));
        Q_Item->setSql({QStringLiteral("SELECT codigo, nome, quantidade, obs"), QStringLiteral("  FROM public.t_item"),
                        QStringLiteral(" WHERE codigo >= :minimo"), QStringLiteral("order by codigo")});
        // The parameter has a value before the first open. With 0 all codes from zero up are
        // listed; with 50, those below 50 are left out.
        Q_Item->param(QStringLiteral("minimo")).setAsFloat(0);
        Q_Item->setCachedUpdates(true);
        Upd_Item = new platform::UpdateSql(this);
        Upd_Item->setInsertSql({QStringLiteral("insert into public.t_item (codigo, nome, quantidade, obs)"),
                                QStringLiteral("values (:CODIGO, :NOME, :QUANTIDADE, :OBS)")});
        // OLD_CODIGO holds the key as it was before the edit, so the code itself can be changed:
        // going from 7 to 8 updates the row where codigo is 7.
        Upd_Item->setModifySql({QStringLiteral("update public.t_item set codigo = :CODIGO, nome = :NOME,"),
                                QStringLiteral("  quantidade = :QUANTIDADE, obs = :OBS where codigo = :OLD_CODIGO")});
        Upd_Item->setDeleteSql({QStringLiteral("delete from public.t_item where codigo = :OLD_CODIGO")});
        Q_Item->setUpdateObject(Upd_Item);
        // The code is drawn when the record is started, not when it is saved, so an abandoned
        // record leaves a gap in the numbers.
        Q_Item->events.newRecord = [](platform::Dataset &ds) {
            ds.fieldByName(QStringLiteral("CODIGO")).setValue(korva::ProximoSequencial(QStringLiteral("public.sq_item")));
        };
        DS_Item = new platform::DataSource(Q_Item, this);
        DBGrid1 = new platform::DbGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataset(Q_Item);
        DBGrid1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                             {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90}});
        Body()->addWidget(DBGrid1);
        LigaCliqueTitulo(DBGrid1);
        // A double click goes through the button, so it does nothing while the button is disabled.
        connect(DBGrid1, &platform::DbGrid::dblClick, B_Altera, &QAbstractButton::click);
        B_Print->setEnabled(true);
        resize(500, 300);
        // Has to come after DS_Item is created, because the editor is built on it. Called from a
        // constructor, it runs this class's version even if a derived class overrides it.
        FormCreate();
    }
    ~TF_Lista() override
    {
        // Deleted here, while the query and data source still exist; left to the parent's
        // clean-up, the editor would go after them, as children are destroyed in the order they
        // were added.
        delete F_Item;
    }

    void FormCreate() override
    {
        MainTable = Q_Item;
        F_Item = new TF_Item(DS_Item, this);
    }
    void B_NovoClick() override { F_Item->NovoRegistro(*Q_Item); }
    void B_AlteraClick() override
    {
        // The inherited handler runs first; if it throws, the editor isn't reached. Deletion
        // follows the same order.
        TF_EntryGrid2::B_AlteraClick();
        F_Item->AlteraRegistro(*Q_Item);
    }
    void B_ExcluiClick() override
    {
        TF_EntryGrid2::B_ExcluiClick();
        F_Item->ExcluiRegistro(*Q_Item);
    }
    void B_PrintClick() override
    {
        // Set before the inherited handler runs, so that it finds this list's grid.
        Grid = DBGrid1;
        TF_EntryGrid2::B_PrintClick();
    }
};

} // namespace teste
