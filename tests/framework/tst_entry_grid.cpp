// The browse window: rights at show, sorting by a title click, the filter builder's protocol,
// printing through the listing hooks, the Enter rule and refreshing the current row.

#include "Fixture.h"
#include "JanelasTeste.h"

#include "framework/FiltroProtocol.h"
#include "framework/Listagens.h"

#include "platform/dataset/DbError.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace korva;

namespace {

// The filter builder as the browse window sees it: OK builds the statement as the builder
// does, Cancel hands back the current statement.
struct Roteiro {
    bool ok = true;
    QString novoCriterio;
    // what the window gave the builder
    QString sqlMaintable, criterio, ordem, extra;
    bool oculto = false;
    int chamadas = 0;
};

// Holds a reference to the test's Roteiro, so what the window passed in can still be checked after
// the builder itself is gone. The factory makes a new object for each call with an empty
// m_criterio, so a criterion carried from one filter to the next has to come from the window.
class FiltroRoteiro : public FiltroGlobal {
public:
    explicit FiltroRoteiro(Roteiro &r) : m_r(r) {}
    QString criterio() const override { return m_criterio; }
    void setCriterio(const QString &t) override { m_criterio = t; }
    QString ordem() const override { return m_ordem; }
    void setOrdem(const QString &t) override { m_ordem = t; }
    QString Filtro(platform::Query &q, bool oculto) override
    {
        // The inputs are recorded before the branch on ok, so a cancelled run also reports what it
        // was given.
        ++m_r.chamadas;
        m_r.sqlMaintable = SQL_MAINTABLE;
        m_r.criterio = m_criterio;
        m_r.ordem = m_ordem;
        m_r.extra = CONDICAO_EXTRA;
        m_r.oculto = oculto;
        // Only SQL text is returned, so the query's parameters travel beside it in
        // ParametersValues, each as value, name and type.
        ParametersCount = q.params().count();
        for (int i = 0; i < ParametersCount; ++i)
            ParametersValues << ParametroFiltro{q.params().at(i).value(), q.params().at(i).name(),
                                                q.params().at(i).dataType()};
        // Leaves before m_criterio is replaced, so a cancelled run keeps the criterion the window
        // set.
        if (!m_r.ok)
            return q.sqlText();
        m_criterio = m_r.novoCriterio;
        // The parentheses keep an OR inside one part from mixing with the AND between the two.
        // "nome = 'Areia'" with the extra "quantidade > 0" gives "(nome = 'Areia') AND (quantidade
        // > 0)"; if both are blank, no where is added.
        QString c = m_criterio.trimmed().isEmpty() ? QString() : "(" + m_criterio + ")";
        if (!CONDICAO_EXTRA.trimmed().isEmpty())
            c = c.isEmpty() ? "(" + CONDICAO_EXTRA + ")" : c + " AND (" + CONDICAO_EXTRA + ")";
        // The window's statement becomes the subquery X, so the condition works on its result
        // columns, whatever clauses the statement has inside.
        return "SELECT * FROM ( " + SQL_MAINTABLE + ") X" + (c.isEmpty() ? QString() : " where " + c);
    }

private:
    Roteiro &m_r;
    QString m_criterio, m_ordem;
};

} // namespace

// Each test starts from the same three rows, a fresh window and a default Roteiro, all set by
// init(). The factory is registered once and reads roteiro when a filter runs, so a test may
// change the script between two filters.
class TestEntryGrid : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<teste::TF_Lista> lista;
    Roteiro roteiro;

    // Reads column 1 from the grid's model in row order, so sorting and filtering are checked by
    // what the grid holds and not by the SQL alone.
    QStringList nomes() const
    {
        QStringList out;
        auto *m = lista->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 1).data().toString();
        return out;
    }
    // Clicks five pixels inside the left edge of the title, on the header's viewport, because that
    // is the widget that receives the mouse. The column has to be scrolled into view.
    void clicaTitulo(int column)
    {
        QHeaderView *h = lista->DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
    static int conta(const QString &text, const QString &what) { return text.count(what); }

private slots:
    void initTestCase()
    {
        fx.open(teste::EsquemaTeste);
        SetFiltroGlobalFactory([this] { return std::make_unique<FiltroRoteiro>(roteiro); });
    }
    void cleanupTestCase()
    {
        // The factory captured this test object, so it is dropped before the object goes away.
        SetFiltroGlobalFactory({});
        fx.close();
    }
    void init()
    {
        // The rows give a different order for each sort under test: as inserted Cimento, Areia,
        // Brita; by name Areia, Brita, Cimento; by quantity Brita, Areia, Cimento. A sort that did
        // nothing would therefore show.
        testdb::run(fx.olho, "delete from public.t_item_uso; delete from public.t_item;"
                             "insert into public.t_item values (1, 'Cimento', 10, null), (2, 'Areia', 5, null),"
                             " (3, 'Brita', 0, 'x')");
        // Null for all three rights allows everything. They are set before the window is created
        // because show() reads them.
        fx.direitos({}, {}, {});
        fx.erros.clear();
        // Assigned in place, so the object the factory refers to stays the same one.
        roteiro = Roteiro();
        lista = std::make_unique<teste::TF_Lista>();
        // Gives the Enter test a second control to land on. The window is its parent and deletes
        // it.
        auto *edit = new QLineEdit(lista.get());
        edit->setObjectName("Edit1");
        lista->Body()->addWidget(edit);
        lista->show();
        // The key and focus tests need an active window.
        QVERIFY(QTest::qWaitForWindowActive(lista.get()));
    }
    void cleanup()
    {
        // The window is destroyed before the comparison, so errors recorded while it is torn down
        // count too.
        lista.reset();
        QCOMPARE(fx.erros, QStringList());
    }

    // The three inputs are denials: 1 withholds the right, while 0 and null grant it. A missing
    // update right does not disable the button but turns its caption into "&Visualiza".
    void rightsAtShow_data()
    {
        QTest::addColumn<QVariant>("noInsert");
        QTest::addColumn<QVariant>("noUpdate");
        QTest::addColumn<QVariant>("noDelete");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("altera");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("no rights row: null is allowed") << QVariant() << QVariant() << QVariant() << true << "&Altera" << true;
        QTest::newRow("every right") << QVariant(0) << QVariant(0) << QVariant(0) << true << "&Altera" << true;
        QTest::newRow("no insert") << QVariant(1) << QVariant(0) << QVariant(0) << false << "&Altera" << true;
        QTest::newRow("no update") << QVariant(0) << QVariant(1) << QVariant(0) << true << "&Visualiza" << true;
        QTest::newRow("no delete") << QVariant(0) << QVariant(0) << QVariant(1) << true << "&Altera" << false;
        QTest::newRow("none") << QVariant(1) << QVariant(1) << QVariant(1) << false << "&Visualiza" << false;
    }
    void rightsAtShow()
    {
        QFETCH(QVariant, noInsert);
        QFETCH(QVariant, noUpdate);
        QFETCH(QVariant, noDelete);
        QFETCH(bool, novo);
        QFETCH(QString, altera);
        QFETCH(bool, exclui);
        // init() has already shown the window with null rights, so this second show proves that
        // the state is worked out again and not kept from the first.
        lista->hide();
        fx.direitos(noInsert, noUpdate, noDelete);
        lista->show();   // rights are read at every show

        QCOMPARE(lista->B_Novo->isEnabled(), novo);
        QCOMPARE(lista->Novo1->isEnabled(), novo);
        QCOMPARE(lista->B_Exclui->isEnabled(), exclui);
        QCOMPARE(lista->Exclui1->isEnabled(), exclui);
        QCOMPARE(lista->B_Altera->text(), altera);
        // Enabled in each row of the table, "no update" included, because the record can still be
        // opened for viewing.
        QVERIFY(lista->B_Altera->isEnabled());
        QVERIFY(lista->Altera1->isEnabled());
        QVERIFY(lista->B_Filtro->isEnabled());
        QVERIFY(lista->B_Print->isEnabled());
        QCOMPARE(nomes(), (QStringList{"Cimento", "Areia", "Brita"}));
        QCOMPARE(lista->GetSQLPrincipal(), lista->Q_Item->sqlText());
    }

    // A second click on the same title turns the direction round and a third turns it back; a
    // click on another title starts again at ascending.
    void titleClicksSortAscendingDescendingAscending()
    {
        const QString base = lista->Q_Item->sqlText();
        const struct {
            int column;
            QString last;
            QStringList nomes;
        } passos[] = {
            {1, "ORDER BY \"nome\" ASC /* ORDER ASC */", {"Areia", "Brita", "Cimento"}},
            {1, "ORDER BY \"nome\" DESC /* ORDER DESC */", {"Cimento", "Brita", "Areia"}},
            {1, "ORDER BY \"nome\" ASC /* ORDER ASC */", {"Areia", "Brita", "Cimento"}},
            {2, "ORDER BY \"quantidade\" ASC /* ORDER ASC */", {"Brita", "Areia", "Cimento"}},
        };
        for (const auto &p : passos) {
            clicaTitulo(p.column);
            const QString sql = lista->Q_Item->sqlText();
            QCOMPARE(lista->Q_Item->sql().last(), p.last);
            // One marker and one sort clause after each click: a new sort replaces the last one
            // and still wraps the original base, where nesting would raise both counts.
            QCOMPARE(conta(sql, "/* Clausula ORDER BY */"), 1);
            QCOMPARE(conta(sql, "ORDER BY \""), 1);
            QVERIFY(sql.startsWith("SELECT * FROM (" + base));
            QCOMPARE(nomes(), p.nomes);
        }
        QCOMPARE(lista->ULTIMO_ORDER_BY_Filtro, "\"quantidade\"");
        QCOMPARE(lista->GetSQLPrincipal(), base);   // the filter's base is still the window's statement
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // The field is named co"d, and a quote inside a quoted SQL identifier is doubled, so the sort
    // has to name it "co""d". An undoubled quote would end the name early and the statement would
    // fail.
    void titleOfAFieldNamedWithAQuote()
    {
        platform::Query q(&Data_Base());
        q.setSql({"select codigo as \"co\"\"d\", nome from public.t_item"});
        q.setCachedUpdates(true);
        q.open();
        platform::DbGrid grid;
        grid.setDataset(&q);
        // The handler is called directly with another grid: it must sort that grid's dataset and
        // leave the window's remembered order alone.
        lista->OnCliqueTitulo(&grid, platform::GridColumn{"co\"d"});
        QCOMPARE(q.sql().last(), "ORDER BY \"co\"\"d\" ASC /* ORDER ASC */");
        QVERIFY(q.isActive());
        QCOMPARE(q.fieldByName("nome").asString(), "Cimento");
        QCOMPARE(lista->ULTIMO_ORDER_BY_Filtro, QString());   // not the window's filtered query
    }

    void failedSortRestoresTheCursor()
    {
        platform::Query q(&Data_Base());
        q.setSql({"select codigo, nome from public.t_item"});
        q.setCachedUpdates(true);
        q.open();
        // Renaming the column after the query has opened makes the sorted statement fail when it
        // is run, at a point where the handler may already have changed the cursor.
        testdb::run(fx.olho, "alter table public.t_item rename column nome to nome2");
        platform::DbGrid grid;
        grid.setDataset(&q);
        bool recusado = false;
        try {
            lista->OnCliqueTitulo(&grid, platform::GridColumn{"nome"});
        } catch (const platform::DbError &) {
            recusado = true;
        }
        QVERIFY(recusado);
        // Renamed back because the other tests use nome in the same table.
        testdb::run(fx.olho, "alter table public.t_item rename column nome2 to nome");
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // Sorts first, so that cancelling has to give back the sorted text and not the base statement.
    void cancellingTheFilterAfterASortChangesNothing()
    {
        clicaTitulo(1);
        lista->Q_Item->moveTo(2);
        const QString sorted = lista->Q_Item->sqlText();
        // Created after the sort, so it counts only resets caused by the filter. Zero means the
        // query was not reopened, which also keeps the current row at 2.
        QSignalSpy reset(lista->Q_Item, &platform::Dataset::rowsReset);
        roteiro.ok = false;
        QTest::keyClick(lista->DBGrid1, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(roteiro.chamadas, 1);
        QVERIFY(!roteiro.oculto);
        QCOMPARE(roteiro.ordem, "\"nome\"");   // the builder starts with the title's sort
        QCOMPARE(lista->Q_Item->sqlText(), sorted);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(lista->Q_Item->currentRow(), 2);
        QCOMPARE(lista->GetCriterioFiltro(), QString());
    }

    // The parameter belongs to the base statement: with minimo at 2 only codes 2 and 3 remain, and
    // the filter then narrows those two.
    void filterRunsTheBuildersStatementWithTheParameters()
    {
        lista->Q_Item->param("minimo").setAsFloat(2);
        // The new parameter value takes effect when the query is opened again.
        lista->Q_Item->close();
        lista->Q_Item->open();
        QCOMPARE(nomes(), (QStringList{"Areia", "Brita"}));

        roteiro.novoCriterio = "nome like 'B%'";
        lista->B_Filtro->click();
        QCOMPARE(roteiro.sqlMaintable, lista->GetSQLPrincipal());
        QCOMPARE(nomes(), (QStringList{"Brita"}));
        QCOMPARE(lista->GetCriterioFiltro(), "nome like 'B%'");
        // The filtered statement still contains the parameter, so its value and type must survive
        // the change of text.
        QCOMPARE(lista->Q_Item->param("minimo").value(), QVariant(2.0));
        QCOMPARE(lista->Q_Item->param("minimo").dataType(), platform::FieldType::Float);

        // The next filter starts from the last criterion; the sort on top of it keeps it.
        clicaTitulo(0);
        QCOMPARE(nomes(), (QStringList{"Brita"}));
        roteiro.novoCriterio = "nome like '%a'";
        lista->B_Filtro->click();
        QCOMPARE(roteiro.criterio, "nome like 'B%'");
        QCOMPARE(roteiro.ordem, "\"codigo\"");
        // Areia is back although the previous filter had excluded it, so the new criterion was
        // applied to the base statement and not on top of the old filter.
        QCOMPARE(nomes(), (QStringList{"Areia", "Brita"}));
    }

    void aplicaFiltroRunsHiddenWithTheExtraCondition()
    {
        // With a blank criterion only the extra condition reaches the where clause, which drops
        // Brita with its quantity of 0.
        roteiro.novoCriterio = "";
        lista->AplicaFiltro("quantidade > 0");
        QVERIFY(roteiro.oculto);
        QCOMPARE(roteiro.extra, "quantidade > 0");
        QCOMPARE(lista->ULTIMA_CONDICAO_EXTRA, "quantidade > 0");
        QCOMPARE(nomes(), (QStringList{"Cimento", "Areia"}));

        // The filter dialog keeps the extra condition.
        roteiro.novoCriterio = "nome = 'Areia'";
        lista->B_Filtro->click();
        QVERIFY(!roteiro.oculto);
        QCOMPARE(roteiro.extra, "quantidade > 0");
        QCOMPARE(nomes(), (QStringList{"Areia"}));
    }

    // The three hooks write to one list as "name: title", so an entry shows both which grid was
    // handed over and under what title.
    void printHandsTheGridToItsListing()
    {
        QStringList impressos;
        Listagens l;
        l.dataGrid = [&](platform::DbGrid &g, const QString &t) { impressos << g.objectName() + ": " + t; };
        l.tableView = [&](GridTableView &g, const QString &t) { impressos << g.objectName() + ": " + t; };
        l.bandedView = [&](GridBandedTableView &g, const QString &t) { impressos << g.objectName() + ": " + t; };
        // The hooks are shared by the whole program, so the earlier set is kept and put back at
        // the end.
        const Listagens anterior = SetListagens(l);

        QTest::keyClick(lista->DBGrid1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(impressos, QStringList{"DBGrid1: Listagem Itens de Teste"});

        // A window listing through a grid view; and one that sets nothing prints nothing.
        TF_EntryGrid2 outra;
        outra.setWindowTitle("Outra");
        outra.B_PrintClick();
        // The size is still 1: with no grid assigned, the print click reaches none of the hooks.
        QCOMPARE(impressos.size(), 1);
        GridBandedTableView banded;
        banded.setObjectName("cxGridBandTV");
        outra.cxGridBandTV = &banded;
        outra.B_PrintClick();
        QCOMPARE(impressos.last(), "cxGridBandTV: Listagem Outra");

        SetListagens({});
        lista->B_Print->click();   // no listing registered: nothing happens
        QCOMPARE(impressos.size(), 2);
        SetListagens(anterior);
    }

    // Return must leave the grid for the next control; the unchanged selected column shows that it
    // did not step to the next cell instead.
    void enterMovesOnFromAnyControl()
    {
        lista->DBGrid1->setFocus();
        lista->DBGrid1->setSelectedColumn(0);
        QTest::keyClick(lista->DBGrid1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), "Edit1");
        QCOMPARE(lista->DBGrid1->selectedColumn(), 0);
    }

    void escDoesNotCloseTheListAltF4Does()
    {
        QTest::keyClick(lista->DBGrid1, Qt::Key_Escape);
        QVERIFY(lista->isVisible());
        // The key goes straight to the grid and not through the window manager, so the program
        // itself has to act on it.
        QTest::keyClick(lista->DBGrid1, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!lista->isVisible());
        QCOMPARE(lista->Q_Item->state(), platform::Dataset::State::Browse);   // closing does not release
    }

    void atualizaValueFieldsRereadsTheCurrentRow()
    {
        lista->Q_Item->moveTo(1);
        // Changed behind the window's back: the grid still holds the old values until the row is
        // read again by its key.
        testdb::run(fx.olho, "update public.t_item set nome = 'Areia Fina', quantidade = 7 where codigo = 2");
        lista->AtualizaValueFields("codigo");
        QCOMPARE(nomes(), (QStringList{"Cimento", "Areia Fina", "Brita"}));
        QCOMPARE(lista->Q_Item->fieldByName("quantidade").asFloat(), 7.0);
        // The values come from the table, so they must not count as edits waiting to be written
        // back.
        QVERIFY(!lista->Q_Item->updatesPending());
        QCOMPARE(lista->Q_Item->state(), platform::Dataset::State::Browse);
        // Reading the row again must leave the window's own modify statement in place.
        QCOMPARE(lista->Upd_Item->sql(platform::UpdateSql::Kind::Modify).first(),
                 "update public.t_item set codigo = :CODIGO, nome = :NOME,");
        QCOMPARE(fx.sql("select count(*) from public.t_item"), "3");
        QCOMPARE(fx.sql("select nome from public.t_item where codigo = 1"), "Cimento");
    }
};

QTEST_MAIN(TestEntryGrid)
#include "tst_entry_grid.moc"
