// The record editor through its owner's protocol: saving in a transaction, the close question,
// deleting, view-only mode and its restoring, the leave check before a save, consult mode,
// the language component and the Enter rule.

#include "Fixture.h"
#include "JanelasTeste.h"

#include "platform/services/ScriptedDialogs.h"

#include <QLineEdit>
#include <QScreen>

using namespace korva;
using platform::Dataset;
using teste::quandoAberta;

// Plays a user at the list window and its record editor, then compares the list, the dataset and
// the database. A test first hands quandoAberta a lambda and only then clicks the button that
// opens the editor; the lambda works in the open editor and has to close it, since the opening
// call returns after that. Dialog answers are queued before the key or click that raises the
// question. Values wanted later are copied to locals and compared once the editor is closed. The
// fixture lasts for the whole run, while the table rows, rights, error list and windows are
// renewed for each test row.
class TestDetailGrid : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<teste::TF_Lista> lista;
    // Borrowed from lista->F_Item and valid only between init() and cleanup(), as it goes away
    // with the list.
    teste::TF_Item *item = nullptr;

    // Reads what the list grid shows, not the database, so a record still being inserted appears
    // too, with an empty name until one is written to the field.
    QStringList nomes() const
    {
        QStringList out;
        auto *m = lista->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 1).data().toString();
        return out;
    }
    // Gives the matching rows as one line in code order, such as "Cimento=10.000,Areia=5.000". A
    // null quantity becomes "-", as in "Cal=-". With no matching row string_agg yields null, which
    // the tests see as "<null>". The condition goes into the SQL as it stands, so "true" selects
    // the whole table.
    QString naBase(const QString &where) { return fx.sql("select string_agg(nome || '=' || coalesce(quantidade::text, '-'), ',' order by codigo) from public.t_item where " + where); }
    // Replaces the whole content by real key strokes. The text stays in the edit alone until the
    // focus leaves it or a save runs, and several tests depend on that difference.
    static void digita(platform::DbEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Speed buttons, menu items and grids the user could write with.
    QStringList desabilitados() const
    {
        // The result is compared as an exact list, so the order counts: buttons, then menu items,
        // then grids, each in the order found.
        QStringList out;
        for (auto *b : item->findChildren<platform::SpeedButton *>())
            if (!b->isEnabled())
                out << b->objectName();
        // View-only mode disables the menu's separator as well; it is no command, so it is left
        // out.
        for (auto *a : item->PopupMenu1->actions())
            if (!a->isEnabled() && !a->isSeparator())
                out << a->objectName();
        // A grid is not disabled but made read-only, hence the other test and the suffix.
        for (auto *g : item->findChildren<platform::DbGrid *>())
            if (g->isReadOnly())
                out << g->objectName() + " read-only";
        return out;
    }

private slots:
    void initTestCase() { fx.open(teste::EsquemaTeste); }
    void cleanupTestCase() { fx.close(); }
    void init()
    {
        // The use table is emptied first because a row in it makes the database refuse to delete
        // its item. The codes 1 to 3 stay below the sequence, which starts at 100 or more, so
        // "codigo >= 100" picks out the records a test has created.
        testdb::run(fx.olho, "delete from public.t_item_uso; delete from public.t_item;"
                             "insert into public.t_item values (1, 'Cimento', 10, null), (2, 'Areia', 5, null),"
                             " (3, 'Brita', 0, 'x')");
        // Rights and errors belong to the fixture and would otherwise carry over from the test
        // before.
        fx.direitos({}, {}, {});
        fx.erros.clear();
        lista = std::make_unique<teste::TF_Lista>();
        item = lista->F_Item;
        lista->show();
        QVERIFY(QTest::qWaitForWindowActive(lista.get()));
    }
    void cleanup()
    {
        lista.reset();
        // Whatever way a test ended its editing, by save, refusal or discard, no transaction may
        // be left open for the next one.
        QVERIFY(!Data_Base().inTransaction());
    }

    void newRecordSavedWithGrava()
    {
        platform::ScriptedDialogs dlg;
        quandoAberta(item, [&] {
            QCOMPARE(QApplication::focusWidget(), item->DBEdit1);   // FirstTabField
            QVERIFY(item->DBEdit1->text().toInt() >= 100);          // default from the sequence
            digita(item->DBEdit2, "Cal");
            digita(item->DBEdit3, "4,5");
            QTest::mouseClick(item->B_Grava, Qt::LeftButton);
        });
        // The click returns only when the editor has closed, here through B_Grava inside the
        // lambda.
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        QVERIFY(!item->isVisible());
        QCOMPARE(dlg.texts(), QStringList());
        QCOMPARE(fx.erros, QStringList());
        QCOMPARE(naBase("codigo >= 100"), "Cal=4.500");
        // Cal stands ahead of Cimento, where it was inserted, although its code is the highest of
        // the four.
        QCOMPARE(nomes(), (QStringList{"Cal", "Cimento", "Areia", "Brita"}));
        QVERIFY(!lista->Q_Item->updatesPending());
        QCOMPARE(lista->Q_Item->state(), Dataset::State::Browse);
    }

    void novoSavesAndStartsTheNextRecord()
    {
        platform::ScriptedDialogs dlg;
        QString codigoNovo, foco;
        quandoAberta(item, [&] {
            const QString primeiro = item->DBEdit1->text();
            digita(item->DBEdit2, "Cal");
            // One key has to save Cal and open a fresh record in the same window. The changed code
            // and the empty name prove that it is a new record and not the old one still shown.
            QTest::keyClick(item->DBEdit2, Qt::Key_Insert);   // Novo1
            QVERIFY(item->isVisible());
            QCOMPARE(lista->Q_Item->state(), Dataset::State::Insert);
            codigoNovo = item->DBEdit1->text();
            QVERIFY(codigoNovo != primeiro);
            QCOMPARE(item->DBEdit2->text(), QString());
            foco = QApplication::focusWidget()->objectName();   // the show step ran again
            dlg.answer(platform::No);
            QTest::keyClick(item->DBEdit1, Qt::Key_Escape);
        });
        lista->B_Novo->click();
        QCOMPARE(foco, "DBEdit1");
        // Only one question: Novo1 saves Cal without asking, and this one comes from closing the
        // second record, which is then discarded.
        QCOMPARE(dlg.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        QCOMPARE(naBase("codigo >= 100"), "Cal=-");
        QCOMPARE(nomes(), (QStringList{"Cal", "Cimento", "Areia", "Brita"}));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saved");       // rows of the new code in the database
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("staysOpen");
        const QStringList antes{"Cimento", "Areia", "Brita"};
        // The expected text stops at "Cal=" because closeQuestion adds the "-" of the null
        // quantity itself.
        QTest::newRow("Yes saves") << int(platform::Yes) << "Cal=" << (QStringList{"Cal"} + antes) << false;
        QTest::newRow("No discards") << int(platform::No) << "" << antes << false;
        // Esc leaves the text in the edit: only a save writes it to the field.
        QTest::newRow("Cancel stays") << int(platform::Cancel) << "" << (QStringList{""} + antes) << true;
    }
    // Answers the close question in each of its three ways and looks at the list right after the
    // answer, before the opening call returns.
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, saved);
        QFETCH(QStringList, list);
        QFETCH(bool, staysOpen);
        platform::ScriptedDialogs dlg;
        bool aberta = false;
        quandoAberta(item, [&] {
            digita(item->DBEdit2, "Cal");
            dlg.answer(platform::DialogButton(answer));
            QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
            aberta = item->isVisible();
            QCOMPARE(nomes(), list);   // while the editor is still up
            // After Cancel the editor is still open, so a second round with No closes it;
            // otherwise the opening call would not return. That is also why nothing is saved in
            // the Cancel case.
            if (aberta) {
                dlg.answer(platform::No);
                item->B_Sair->click();
            }
        });
        lista->B_Novo->click();
        QCOMPARE(aberta, staysOpen);
        // The first dialog is the one under test, as the Cancel case shows the question twice.
        QCOMPARE(dlg.shown.first().text, "Dados alterados. Deseja gravar o registro?");
        QCOMPARE(dlg.shown.first().kind, platform::DialogKind::Confirmation);
        QCOMPARE(dlg.shown.first().buttons, platform::Yes | platform::No | platform::Cancel);
        // Without a saved row naBase gives "<null>", which is cut to an empty text. With one,
        // "Cal=" plus "-" has to equal "Cal=-".
        QCOMPARE(naBase("codigo >= 100").remove("<null>"), saved.isEmpty() ? QString() : saved + "-");
        QCOMPARE(lista->Q_Item->state(), Dataset::State::Browse);
    }

    // Text typed into an edit and discarded with its record stays discarded: it neither shows
    // when the record is opened again nor reaches the database on the next leave and save.
    void discardedTextIsNeverSaved_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("consult");           // opened (both times) in consult mode
        QTest::addColumn<QStringList>("questions");  // asked while discarding
        const QStringList none;
        const QStringList close{"Dados alterados. Deseja gravar o registro?"};
        // No question is expected here: the typed name was not yet written to its field, so the
        // record does not count as changed.
        QTest::newRow("Esc") << "Esc" << false << none;
        QTest::newRow("close question answered No") << "No" << false << close;
        QTest::newRow("Cancela") << "Cancela" << false << none;
        QTest::newRow("row changed") << "next" << false << none;
        QTest::newRow("window closed") << "Esc" << true << none;
    }
    void discardedTextIsNeverSaved()
    {
        QFETCH(QString, how);
        QFETCH(bool, consult);
        QFETCH(QStringList, questions);
        // Both openings must show Cimento, and the "next" case leaves the cursor on Areia, so the
        // cursor goes back to the first row each time.
        const auto abre = [&] {
            lista->Q_Item->first();
            if (consult)
                item->ConsultaRegistro(*lista->Q_Item);
            else
                lista->B_Altera->click();
        };
        platform::ScriptedDialogs dlg;
        quandoAberta(item, [&] {
            if (how == "No") {   // a change written, so that closing asks
                digita(item->DBEdit3, "4,5");
                // Leaving the edit writes 4,5 to the field. Without this step the record would
                // count as unchanged and closing would not ask.
                QTest::keyClick(item->DBEdit3, Qt::Key_Tab);
                dlg.answer(platform::No);
            }
            digita(item->DBEdit2, "Outro nome");
            if (how == "Esc" || how == "No") {
                QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
                return;
            }
            if (how == "Cancela")
                item->Cancela();
            else if (how == "next")
                lista->Q_Item->next();
            // Cancela and the row change leave the editor open, so the edit must already show the
            // current record's name in place of the typed one.
            QCOMPARE(item->DBEdit2->text(), how == "next" ? QString("Areia") : QString("Cimento"));
            // Leaving the edit and saving are the two steps that would carry a leftover text to
            // the database. The save also closes the editor.
            QTest::keyClick(item->DBEdit2, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);   // Grava1
        });
        abre();
        QVERIFY(!item->isVisible());
        QCOMPARE(dlg.texts(), questions);
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");

        // Opened again: the name as saved; leaving the edit and saving writes nothing new.
        dlg.shown.clear();
        QString mostrado;
        quandoAberta(item, [&] {
            mostrado = item->DBEdit2->text();
            item->DBEdit2->setFocus();
            QTest::keyClick(item->DBEdit2, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            // The queued No is only a reserve: the check after the call expects that no question
            // was asked.
            if (item->isVisible()) {   // consult mode: no save command
                dlg.answer(platform::No);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        abre();
        QCOMPARE(mostrado, "Cimento");
        QCOMPARE(dlg.texts(), QStringList());
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");
        QCOMPARE(lista->Q_Item->fieldByName("nome").asString(), "Cimento");
        QVERIFY(!lista->Q_Item->updatesPending());
    }

    // A new record counts as changed from the start, even with nothing typed, whereas an existing
    // one with only unwritten text closes without a question.
    void newRecordClosedUntouchedIsStillAsked()
    {
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);
        quandoAberta(item, [&] { QTest::keyClick(item->DBEdit1, Qt::Key_Escape); });
        lista->B_Novo->click();
        QCOMPARE(dlg.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        QCOMPARE(nomes(), (QStringList{"Cimento", "Areia", "Brita"}));
    }

    void failingSaveRollsBackAndKeepsEditing()
    {
        platform::ScriptedDialogs dlg;
        // Starts as a state the test does not expect, so a lambda that never ran cannot pass for a
        // kept edit.
        Dataset::State durante = Dataset::State::Inactive;
        quandoAberta(item, [&] {
            // The table's check constraint refuses a negative quantity, so the error comes from
            // the database during the save and not from the editor.
            digita(item->DBEdit3, "-1");
            item->B_Grava->click();
            QVERIFY(item->isVisible());
            durante = lista->Q_Item->state();
            // These checks run while the editor is still open: the failed save must already have
            // ended its transaction, and not only the closing of the window.
            QVERIFY(!Data_Base().inTransaction());
            QCOMPARE(naBase("codigo = 1"), "Cimento=10.000");
            dlg.answer(platform::No);
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        QCOMPARE(durante, Dataset::State::Edit);
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros.first().contains("t_item_quantidade_check"), qPrintable(fx.erros.first()));
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");
        // Answering No drops the refused -1, so the field is back at the 10 it was loaded with.
        QCOMPARE(lista->Q_Item->fieldByName("quantidade").asFloat(), 10.0);
        QVERIFY(!lista->Q_Item->updatesPending());
    }

    // Row 50 is inserted in a transaction that the test opens itself. The save joins that
    // transaction and commits it, so both the new name and row 50 must be in the database, with no
    // transaction left open.
    void saveCommitsATransactionAlreadyOpen()
    {
        Data_Base().startTransaction();
        Data_Base().execute("insert into public.t_item values (50, 'Outro', 1, null)");
        quandoAberta(item, [&] {
            digita(item->DBEdit2, "Cimento Branco");
            item->B_Grava->click();
        });
        lista->B_Altera->click();
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(naBase("codigo in (1, 50)"), "Cimento Branco=10.000,Outro=1.000");
    }

    void deleteStep_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("errors");
        const QStringList todos{"Cimento", "Areia", "Brita"};
        QTest::newRow("No") << int(platform::No) << false << "Cimento=10.000,Areia=5.000,Brita=0.000" << todos << 0;
        QTest::newRow("Yes") << int(platform::Yes) << false << "Areia=5.000,Brita=0.000" << QStringList{"Areia", "Brita"} << 0;
        // The item is in use, so the database refuses the delete. The row must come back to the
        // list with one error reported.
        QTest::newRow("Yes, refused") << int(platform::Yes) << true << "Cimento=10.000,Areia=5.000,Brita=0.000" << todos << 1;
    }
    void deleteStep()
    {
        QFETCH(int, answer);
        QFETCH(bool, inUse);
        QFETCH(QString, rows);
        QFETCH(QStringList, list);
        QFETCH(int, errors);
        if (inUse)
            testdb::run(fx.olho, "insert into public.t_item_uso values (1)");
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::DialogButton(answer));
        // The list has just been opened and stands on Cimento, so that is the row to go. The
        // delete runs from the list without showing the editor.
        QTest::keyClick(lista->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dlg.texts(), QStringList{"Deseja excluir registro?"});
        QCOMPARE(dlg.shown.first().buttons, platform::Yes | platform::No);
        QVERIFY(!item->isVisible());
        QCOMPARE(naBase("true"), rows);
        QCOMPARE(nomes(), list);
        QCOMPARE(fx.erros.size(), errors);
        // A refused delete must not wait among the cached updates, or a later save would try it
        // again.
        QVERIFY(!lista->Q_Item->updatesPending());
    }

    void viewOnlyThenNewRecordEnablesEverythingAgain()
    {
        // The 1 in second place takes away the right to change existing records, which turns the
        // editor view-only; a new record can still be entered.
        fx.direitos(0, 1, 0);
        platform::ScriptedDialogs dlg;
        // The same editor object serves all three openings, so each must give the same list,
        // whatever the one before left behind.
        for (int row = 0; row < 3; ++row) {
            lista->Q_Item->moveTo(row);
            QStringList visto;
            quandoAberta(item, [&] {
                visto = desabilitados();
                QVERIFY(item->B_Sair->isEnabled());
                QVERIFY(item->Sair1->isEnabled());
                digita(item->DBEdit2, "Outro nome");   // typed, never written
                QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
            });
            lista->B_Altera->click();
            QVERIFY(!item->isVisible());
            QCOMPARE(visto, (QStringList{"B_Novo", "B_Grava", "Novo1", "Grava1", "DBGrid2 read-only"}));
        }
        QCOMPARE(dlg.texts(), QStringList());   // view-only closes without a question
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");
        QCOMPARE(lista->Q_Item->state(), Dataset::State::Browse);

        fx.direitos(0, 0, 0);
        // The expected list is empty, so this start value makes the test fail if the lambda never
        // runs.
        QStringList visto{"not opened"};
        quandoAberta(item, [&] {
            visto = desabilitados();
            dlg.answer(platform::No);
            item->B_Sair->click();
        });
        lista->B_Novo->click();
        QCOMPARE(visto, QStringList());
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");
    }

    // An editor that owns another editor (the count detail window owns the item entry window):
    // view-only mode takes away the owner's own commands and leaves those of the owned window.
    void viewOnlyLeavesTheCommandsOfAnOwnedEditor()
    {
        // As a child of item, this window is also reached by searches that start at item, and it
        // is destroyed together with it.
        auto *owned = new TF_DetailGrid2(item);
        owned->setObjectName("F_Owned");
        auto *ownedGrid = new platform::DbGrid(owned);
        ownedGrid->setObjectName("DBGridOwned");
        owned->Body()->addWidget(ownedGrid);
        // Does the work of desabilitados() for a window passed in, so that owner and owned window
        // can be looked at separately.
        auto commandsOff = [](TF_DetailGrid2 *w) {
            QStringList out;
            for (auto *b : w->findChildren<platform::SpeedButton *>())
                if (!b->isEnabled())
                    out << b->objectName();
            for (auto *a : w->PopupMenu1->actions())
                if (!a->isEnabled() && !a->isSeparator())
                    out << a->objectName();
            for (auto *g : w->findChildren<platform::DbGrid *>())
                if (g->isReadOnly())
                    out << g->objectName() + " read-only";
            return out;
        };
        fx.direitos(0, 1, 0);
        QStringList ownerOff{"not opened"}, ownedOff{"not opened"};
        quandoAberta(item, [&] {
            ownerOff = commandsOff(item);   // the owned window's are found too: none may be off
            ownedOff = commandsOff(owned);
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        QCOMPARE(ownerOff, (QStringList{"B_Novo", "B_Grava", "Novo1", "Grava1", "DBGrid2 read-only"}));
        QCOMPARE(ownedOff, QStringList());
        // Read after the close, so the table keeps its entries: 1 handler, 2 buttons, 3 menu items
        // and 1 grid make 7.
        QCOMPARE(item->savedObjectsCount(), 7);   // the show handler, the owner's buttons, items (with
                                                  // the menu's separator) and grid
    }

    // Alt+letter of a disabled command (view-only mode) types nothing into the focused edit.
    void viewOnlyAcceleratorsTypeNothing()
    {
        fx.direitos(0, 1, 0);
        platform::ScriptedDialogs dlg;
        QString texto{"not opened"};
        quandoAberta(item, [&] {
            QVERIFY(!item->B_Grava->isEnabled());
            item->DBEdit2->setFocus();
            // Takes away any selection and puts the cursor at the end, so a stray letter would
            // show as "Cimentog" instead of replacing the text.
            QTest::keyClick(item->DBEdit2, Qt::Key_End);
            for (Qt::Key k : {Qt::Key_G, Qt::Key_N, Qt::Key_1})
                QTest::keyClick(item->DBEdit2, k, Qt::AltModifier);
            texto = item->DBEdit2->text();
            QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
        });
        lista->B_Altera->click();
        QCOMPARE(texto, QString("Cimento"));
        QCOMPARE(dlg.texts(), QStringList());
    }

    // A text column's edit holds no more than the column: 5,000 pasted characters give 40.
    void editTakesNoMoreThanItsColumn()
    {
        platform::ScriptedDialogs dlg;
        dlg.answer(platform::No);
        int tamanho = -1, maximo = -1;
        quandoAberta(item, [&] {
            item->DBEdit2->setFocus();
            item->DBEdit2->selectAll();
            // insert() obeys the edit's maximum length, so the text is cut at 40 while it goes in.
            item->DBEdit2->insert(QString(5000, QLatin1Char('x')));   // what a paste does
            tamanho = int(item->DBEdit2->text().size());
            maximo = item->DBEdit2->maxLength();
            QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
        });
        lista->B_Altera->click();
        QCOMPARE(maximo, 40);
        QCOMPARE(tamanho, 40);
        QCOMPARE(naBase("codigo = 1"), "Cimento=10.000");
    }

    // The list and the editor open centred on the screen (a window's own show step may still
    // grow it by a few pixels).
    void windowsOpenCentred()
    {
        const QPoint centro = lista->screen()->availableGeometry().center();
        // The allowed distance is the sum of both axes: 5 across and 3 down still passes, 5 and 4
        // does not.
        QVERIFY2((lista->geometry().center() - centro).manhattanLength() <= 8,
                 qPrintable(QString("list centred at %1,%2").arg(lista->geometry().center().x()).arg(lista->geometry().center().y())));
        QPoint doItem;
        quandoAberta(item, [&] {
            doItem = item->geometry().center();
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        QVERIFY2((doItem - centro).manhattanLength() <= 8, qPrintable(QString("editor centred at %1,%2").arg(doItem.x()).arg(doItem.y())));
    }

    // With the same rights an existing record is view-only, but here B_Grava stays enabled because
    // the record is new. Closing with Esc drops it without the question that a new record
    // otherwise brings.
    void insertWithoutUpdateRightIsDiscardedWithoutQuestion()
    {
        fx.direitos(0, 1, 0);
        platform::ScriptedDialogs dlg;
        quandoAberta(item, [&] {
            QVERIFY(item->B_Grava->isEnabled());
            digita(item->DBEdit2, "Cal");
            QTest::keyClick(item->DBEdit2, Qt::Key_Escape);
        });
        lista->B_Novo->click();
        QCOMPARE(dlg.texts(), QStringList());
        QCOMPARE(nomes(), (QStringList{"Cimento", "Areia", "Brita"}));
        QCOMPARE(naBase("codigo >= 100"), "<null>");
    }

    void savedTableHoldsAtMost512Controls()
    {
        // The buttons need no pointer kept here: item is their parent and deletes them.
        for (int i = 0; i < 600; ++i)
            new platform::SpeedButton(QString("B_Extra%1").arg(i), "x", {}, item);
        fx.direitos(0, 1, 0);
        int salvos = 0, extrasDesabilitados = 0;
        quandoAberta(item, [&] {
            salvos = item->savedObjectsCount();
            // Each disabled extra button adds 1, as a true condition counts as 1.
            for (auto *b : item->findChildren<platform::SpeedButton *>())
                extrasDesabilitados += b->objectName().startsWith("B_Extra") && !b->isEnabled();
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        // The table is full at 512 controls. Six are taken by the editor's own, so 506 of the 600
        // extras are disabled and 94 stay enabled.
        QCOMPARE(salvos, 513);   // the show handler and 512 controls
        // B_Novo, B_Grava, Novo1, Grava1, the menu's separator and DBGrid2 come first: 506 extra
        // buttons fit, the others keep their state.
        QCOMPARE(extrasDesabilitados, 506);

        fx.direitos(0, 0, 0);
        QStringList visto{"not opened"};
        platform::ScriptedDialogs dlg;
        // With the rights given back, a new record must enable all the saved controls again, up to
        // the last entry of the full table.
        quandoAberta(item, [&] {
            visto = desabilitados();
            dlg.answer(platform::No);
            item->B_Sair->click();
        });
        lista->B_Novo->click();
        QCOMPARE(visto, QStringList());
    }

    void gravaRunsTheLeaveCheckOfTheFocusedEdit()
    {
        platform::ScriptedDialogs dlg;
        QWidget *foco = nullptr;
        quandoAberta(item, [&] {
            digita(item->DBEdit2, "RECUSADO");
            // The focus is still in the edit when Ctrl+S arrives, so no leave check has run yet.
            // The save has to run it, and the refusal must stop it before anything reaches the
            // database.
            QTest::keyClick(item->DBEdit2, Qt::Key_S, Qt::ControlModifier);   // Grava1
            QVERIFY(item->isVisible());
            foco = QApplication::focusWidget();
            QCOMPARE(naBase("codigo = 1"), "Cimento=10.000");
            dlg.answer(platform::No);
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        QCOMPARE(foco, item->DBEdit2);
        // The refusal message comes first, without a queued answer; the question follows when
        // B_Sair closes the editor and takes the No.
        QCOMPARE(dlg.texts(), (QStringList{"Nome recusado!", "Dados alterados. Deseja gravar o registro?"}));
        QCOMPARE(dlg.shown.first().title, ".:: Advertência ::.");
        QCOMPARE(naBase("true"), "Cimento=10.000,Areia=5.000,Brita=0.000");
        QCOMPARE(fx.erros, QStringList());
    }

    // Opens the editor directly and not through a list button. DBGrid2 is missing from the
    // expected list: consult mode turns off the save commands but does not make the grid
    // read-only, as view-only mode does.
    void consultaDisablesTheSaveCommandsWhileShown()
    {
        QStringList visto;
        quandoAberta(item, [&] {
            visto = desabilitados();
            item->B_Sair->click();
        });
        item->ConsultaRegistro(*lista->Q_Item);
        QCOMPARE(visto, (QStringList{"B_Novo", "B_Grava", "Novo1", "Grava1"}));
        // The commands must be enabled again as soon as ConsultaRegistro returns, without a
        // further opening.
        QCOMPARE(desabilitados(), QStringList());
        QCOMPARE(lista->Q_Item->state(), Dataset::State::Browse);
    }

    void languageComponentSwitchesTheMenuCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");   // Novo1, Grava1, Sair1
        // Grava1 keeps its caption in all three languages. Portuguese comes last, so each test row
        // has the captions it expects to set.
        QTest::newRow("Spanish") << 2 << QStringList{"&Nuevo", "&Grava", "&Salir"};
        QTest::newRow("English") << 3 << QStringList{"&New", "&Grava", "E&xit"};
        QTest::newRow("Portuguese") << 1 << QStringList{"&Novo", "&Grava", "&Sair"};
    }
    void languageComponentSwitchesTheMenuCaptions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        fx.dm->siLangDispatcher_Main->setLanguage(language);
        QCOMPARE((QStringList{item->Novo1->text(), item->Grava1->text(), item->Sair1->text()}), captions);
        // An editor created later starts in the current language.
        teste::TF_Item outro(lista->DS_Item, nullptr);
        QCOMPARE(outro.Novo1->text(), captions.first());
        // The dispatcher belongs to the fixture and outlives this test, so the later tests need
        // the first language back.
        fx.dm->siLangDispatcher_Main->setLanguage(1);
    }

    void enterRule_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("columnAfter");
        QTest::newRow("edit moves on") << "DBEdit1" << -1 << "DBEdit2" << -1;
        QTest::newRow("memo keeps it") << "Memo1" << -1 << "Memo1" << -1;
        QTest::newRow("grid: next column") << "DBGrid2" << 1 << "DBGrid2" << 2;
        QTest::newRow("grid: last column wraps") << "DBGrid2" << 2 << "DBGrid2" << 0;
        // Here Enter leaves the grid view and comes round to the first edit, while its column
        // stays at 1; DBGrid2 keeps the focus and moves its column.
        QTest::newRow("grid view moves on, column kept") << "cxGrid1" << 1 << "DBEdit1" << 1;
    }
    void enterRule()
    {
        QFETCH(QString, focus);
        QFETCH(int, column);
        QFETCH(QString, focusAfter);
        QFETCH(int, columnAfter);
        QString depois;
        // Stays -1 when the focus widget is no grid, which matches the -1 in those test rows.
        int coluna = -1;
        platform::ScriptedDialogs dlg;
        quandoAberta(item, [&] {
            auto *w = item->findChild<QWidget *>(focus);
            w->setFocus();
            auto *grid = qobject_cast<platform::DbGrid *>(w);
            if (grid)
                grid->setSelectedColumn(column);
            QTest::keyClick(w, Qt::Key_Return);
            // Focus and column are read before the closing click, while the editor still has the
            // focus.
            depois = QApplication::focusWidget()->objectName();
            if (grid)
                coluna = grid->selectedColumn();
            dlg.answer(platform::No);
            item->B_Sair->click();
        });
        lista->B_Altera->click();
        QCOMPARE(depois, focusAfter);
        QCOMPARE(coluna, columnAfter);
    }
};

QTEST_MAIN(TestDetailGrid)
#include "tst_detail_grid.moc"
