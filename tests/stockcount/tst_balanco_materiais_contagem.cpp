// The barcode counting station, driven as a reader drives it: labels typed into the barcode box
// of a real window offscreen and ended with Enter, messages answered through the dialog
// service, and the readings looked at in the suite's database through a connection of its own.
// The workstation is named by ClientName ("ESTACAO_TESTE"), whatever the machine is called.
// Also: the label parser on its own and under fuzzing, "&CodBar" of the count detail window, and
// several station processes reading one count at the same time.

#include "../framework/Fixture.h"
#include "../support/ModalWatch.h"

#include "platform/dataset/DisplayFormat.h"
#include "platform/services/ScriptedDialogs.h"
#include "search/SearchDialogs.h"
#include "stockcount/regras/EtiquetaCodigoBarras.h"
#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

using namespace korva;
using teste::quandoAberta;
using R = EtiquetaLida::Resultado;

Q_DECLARE_METATYPE(EtiquetaLida::Resultado)

namespace {

const QString Estacao = QStringLiteral("ESTACAO_TESTE");
const int Balanco = 60;   // the suite's own count: warehouse 1, pending

const QString MsgMaterial = QStringLiteral("Falha ao obter o Material na leitura da etiqueta!");
const QString MsgMaterial2 = QStringLiteral("Falha ao obter o Material na leitura da etiqueta de \"Prefixo 2\"!");
const QString MsgQuantidade2 = QStringLiteral("Falha ao obter a \"Quantidade\" na leitura da etiqueta de \"Prefixo 2\"!");
const QString MsgLimite = QStringLiteral("A \"Quantidade\" da etiqueta de \"Prefixo 2\" deve ser maior que zero e menor "
                                         "que 1.000.000, com até 6 casas decimais!");
const QString MsgLonga = QStringLiteral("Falha na leitura da etiqueta: o texto lido tem mais de 100 caracteres!");
const QString MsgSomente = QStringLiteral("Somente é permitido informar materiais! Por favor verifique!");
// A refusal as shown: its message, then the label as read.
QString recusada(const QString &mensagem, const QString &texto)
{
    return mensagem + QStringLiteral("\nEtiqueta lida: ") + texto;
}

// The grammar of a label written out again as patterns, apart from the parser: what a label must
// look like to be stored, and what it then stores.
struct Oraculo {
    QRegularExpression numero{QStringLiteral("^[\\x00-\\x20]*[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)[\\x00-\\x20]*$")};

    static QString apara(const QString &s)
    {
        static const QRegularExpression re(QStringLiteral("^[\\x00-\\x20]+|[\\x00-\\x20]+$"));
        return QString(s).remove(re);
    }
    static double valor(const QString &s)
    {
        return QLocale::c().toDouble(apara(s).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    // Material and quantity of a label that is stored (when its material is one); nothing otherwise.
    std::optional<std::pair<double, double>> le(const QString &lido) const
    {
        const QString t = apara(lido);
        if (t.isEmpty() || t.size() > 100)
            return std::nullopt;
        if (!t.startsWith(QLatin1String("(2)")))
            return numero.match(t).hasMatch() ? std::optional(std::pair(valor(t), 1.0)) : std::nullopt;
        const qsizetype q = t.indexOf(QLatin1String("(Q)"), 3);
        if (q < 0)
            return std::nullopt;
        const QString codigo = t.mid(3, q - 3), qtd = t.mid(q + 3);
        if (!numero.match(codigo).hasMatch() || !numero.match(qtd).hasMatch())
            return std::nullopt;
        const double v = valor(qtd);
        QString decimais = apara(qtd).section(QLatin1Char(','), 1);
        while (decimais.endsWith(QLatin1Char('0')))
            decimais.chop(1);
        if (!(v > 0) || v >= 1000000 || decimais.size() > 6)
            return std::nullopt;
        return std::pair(valor(codigo), v);
    }
};

// A wedge reader: its keys one a millisecond, each where the window system sends it (the window
// that has the keyboard), whatever the application is doing meanwhile; a key sent to a window
// that a message blocks is lost there, as Qt drops it. "\n" is Enter, "\x1b" Escape.
class Leitor : public QObject {
public:
    explicit Leitor(const QString &teclas) : m_teclas(teclas) { agenda(); }
    bool terminou() const { return m_proxima >= m_teclas.size(); }

private:
    void agenda() { QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { tecla(); }); }
    void tecla()
    {
        const QChar c = m_teclas[m_proxima++];
        if (!terminou())
            agenda();   // before this key: its Enter may open a message and wait in it
        QWindow *w = QGuiApplication::focusWindow();
        if (!w)
            return;
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == QLatin1Char('\x1b'))
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::keyClick(w, c.toLatin1());
    }

    QString m_teclas;
    qsizetype m_proxima = 0;
};

} // namespace

class TestBalancoMateriaisContagem : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<QWidget> dono;   // owner of the shared search dialogs
    std::unique_ptr<TF_Contagem_Balanco> lista;
    std::unique_ptr<TF_Balanco_Materiais_Contagem> estacao;

    QString sql(const QString &s) { return fx.sql(s); }
    void run(const QString &s) { testdb::run(fx.olho, s); }

    void leitor(const QString &tipo, int semPortaSerial)
    {
        run(QStringLiteral("delete from korva_pcp.parametro_balanca where estacao = '%1';"
                           "insert into korva_pcp.parametro_balanca values ('%1', 1, %2, %3)")
                .arg(Estacao, tipo.isEmpty() ? QStringLiteral("null") : "'" + tipo + "'")
                .arg(semPortaSerial));
    }
    // A reading of another workstation, straight into the table.
    void leituraDeOutra(int material, const QString &quantidade, const QString &estacaoOutra = "OUTRA")
    {
        run(QStringLiteral("insert into korva_mat.balanco_contagem_material values (nextval('korva_mat.sq_balanco_contagem_material'), "
                           "%1, %2, '%2', %3, sysdate(), 'FULANO', '%4')")
                .arg(Balanco).arg(material).arg(quantidade, estacaoOutra));
    }
    // The count list on a count, as the detail window and the station read it.
    void vaiPara(int sequencial)
    {
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {sequencial}));
    }
    void abreEstacao()
    {
        estacao = std::make_unique<TF_Balanco_Materiais_Contagem>(lista->DS_Balanco, lista.get());
        estacao->show();
        QTRY_VERIFY(QApplication::activeWindow() == estacao.get());
    }
    QLineEdit *caixa() const { return estacao->cxTextCodBarras; }
    void le(const QString &etiqueta)
    {
        QTest::keyClicks(caixa(), etiqueta);
        QTest::keyClick(caixa(), Qt::Key_Return);
    }
    bool focoNaCaixa() const { return QApplication::focusWidget() == caixa(); }
    // A label as a reader types it: its characters and its Enter a millisecond apart, into
    // whatever has the focus.
    static void rajada(const QString &etiqueta)
    {
        // with no window to take them, the keys are lost, as a reader's would be
        auto alvo = [] { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); };
        for (const QChar ch : etiqueta)
            if (QWidget *w = alvo())
                QTest::keyClick(w, ch.toLatin1(), Qt::NoModifier, 1);
        if (QWidget *w = alvo())
            QTest::keyClick(w, Qt::Key_Return, Qt::NoModifier, 1);
    }
    // This count's readings: material|label|quantity|station|user, oldest first.
    QString leituras()
    {
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || '|' || codigo_barras_lido || '|' || "
                                  "quantidade_contagem || '|' || estacao_trabalho || '|' || usuario_contagem, E'\\n' "
                                  "order by id_balanco_contagem_material), '') from korva_mat.balanco_contagem_material "
                                  "where id_balanco = %1").arg(Balanco));
    }
    QString itensC(int balanco = Balanco)
    {
        return sql(QStringLiteral("select coalesce(string_agg(codigo_material || '=' || quantidade, ' ' order by "
                                  "codigo_material), '') from korva_mat.item_balanco where sequencial_balanco = %1 "
                                  "and origem = 'C'").arg(balanco));
    }
    // The summary grid as shown: one "material name quantity unit" line per row.
    QStringList grade() const
    {
        QStringList linhas;
        auto *m = estacao->view_MateriaisContagem->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                c << m->index(r, k).data().toString();
            linhas << c.join(QLatin1Char('|'));
        }
        return linhas;
    }
    QString nome(int material)
    {
        return sql(QStringLiteral("select nome from korva_mat.material where codigo_material = %1").arg(material));
    }
    // Steps run on the station window the count detail window opens.
    void quandoEstacaoAberta(std::function<void(TF_Balanco_Materiais_Contagem *)> passos,
                             QPointer<TF_Balanco_Materiais_Contagem> *vista = nullptr)
    {
        auto *timer = new QTimer(lista.get());
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, inicio, passos, vista] {
            auto *w = qobject_cast<TF_Balanco_Materiais_Contagem *>(QApplication::activeModalWidget());
            if (w && QApplication::activeWindow() != w)
                w = nullptr;
            if (!w && inicio->elapsed() < 30000)
                return;
            timer->stop();
            timer->deleteLater();
            if (!w) {
                qWarning("quandoEstacaoAberta: the station did not come up within 30 s");
                return;
            }
            if (vista)
                *vista = w;
            passos(w);
            if (w->isVisible())
                w->B_Sair->click();
        });
        timer->start(20);
    }
    // Opens the current count in the detail window, runs the steps, then leaves it.
    void alteraContagem(std::function<void(TF_Contagem_Balanco_Detalhe *)> passos)
    {
        TF_Contagem_Balanco_Detalhe *detalhe = lista->F_Contagem_Balanco_Detalhe;
        quandoAberta(detalhe, [detalhe, passos] {
            passos(detalhe);
            if (detalhe->isVisible())
                detalhe->B_Sair->click();
        });
        lista->B_Altera->click();
    }

private slots:
    void initTestCase()
    {
        qputenv("ClientName", Estacao.toLatin1());
        fx.open();
        fx.dm->SetEmpresa(1);
        run("insert into korva.usuario values (session_user, 'Usuário de Teste') on conflict do nothing");
        run(QStringLiteral("insert into korva_mat.balanco values (%1, %1, '2026-12-14', 1, session_user, 1, 0)").arg(Balanco));
        dono = std::make_unique<QWidget>();
        CreateSearchDialogs(dono.get());
    }
    void cleanupTestCase()
    {
        estacao.reset();
        lista.reset();
        ReleaseSearchDialogs();
        dono.reset();
        fx.close();
    }
    void init()
    {
        fx.direitos({}, {}, {});
        fx.erros.clear();
        run(QStringLiteral("delete from korva_mat.item_balanco where sequencial_balanco >= %1;"
                           "delete from korva_mat.balanco_contagem_material where id_balanco >= %1;"
                           "update korva_mat.balanco set situacao = 0 where sequencial_balanco = %1")
                .arg(Balanco));
        leitor({}, 0);
        lista = std::make_unique<TF_Contagem_Balanco>();
        lista->show();
        QVERIFY(QTest::qWaitForWindowActive(lista.get()));
        vaiPara(Balanco);
    }
    void cleanup()
    {
        estacao.reset();
        lista.reset();
        QVERIFY2(fx.erros.isEmpty(), qPrintable(fx.erros.join('\n')));
    }

    // ---- the label on its own ---------------------------------------------------------------

    void etiqueta_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<EtiquetaLida::Resultado>("resultado");
        QTest::addColumn<double>("material");
        QTest::addColumn<double>("quantidade");
        const QChar virgula(','), ponto('.');
        QTest::newRow("plain") << "12345" << virgula << R::Valida << 12345.0 << 1.0;
        QTest::newRow("plain, control characters around") << "\t12345\r" << virgula << R::Valida << 12345.0 << 1.0;
        QTest::newRow("plain, sign") << "+12345" << virgula << R::Valida << 12345.0 << 1.0;
        QTest::newRow("plain, blank inside") << "123 45" << virgula << R::Material << 0.0 << 0.0;
        QTest::newRow("plain, exponent") << "1E5" << virgula << R::Material << 0.0 << 0.0;
        QTest::newRow("plain, other script's digits") << QString::fromUtf8("١٢٣") << virgula << R::Material << 0.0 << 0.0;
        QTest::newRow("plain, sign alone") << "-" << virgula << R::Material << 0.0 << 0.0;
        QTest::newRow("plain, two separators") << "1,2,3" << virgula << R::Material << 0.0 << 0.0;
        QTest::newRow("(2)") << "(2)12345(Q)6" << virgula << R::Valida << 12345.0 << 6.0;
        QTest::newRow("(2), comma") << "(2)12345(Q)2,5" << virgula << R::Valida << 12345.0 << 2.5;
        QTest::newRow("(2), point where the point separates") << "(2)12345(Q)2.5" << ponto << R::Valida << 12345.0 << 2.5;
        QTest::newRow("(2), comma where the point separates") << "(2)12345(Q)2,5" << ponto << R::QuantidadePrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), no thousands groups") << "(2)12345(Q)1.250,5" << virgula << R::QuantidadePrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), only decimals") << "(2)12345(Q),5" << virgula << R::Valida << 12345.0 << 0.5;
        QTest::newRow("(2), separator last") << "(2)12345(Q)5," << virgula << R::Valida << 12345.0 << 5.0;
        QTest::newRow("(2), blanks in the parts") << "(2) 12345 (Q) 6" << virgula << R::Valida << 12345.0 << 6.0;
        QTest::newRow("(2) without (Q)") << "(2)12345" << virgula << R::MaterialPrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), (q) in lower case") << "(2)12345(q)6" << virgula << R::MaterialPrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), empty code") << "(2)(Q)6" << virgula << R::MaterialPrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), letter in the code") << "(2)12A45(Q)6" << virgula << R::MaterialPrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), empty quantity") << "(2)12345(Q)" << virgula << R::QuantidadePrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), letter in the quantity") << "(2)12345(Q)6x" << virgula << R::QuantidadePrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), second (Q) is quantity text") << "(2)12345(Q)2(Q)3" << virgula << R::QuantidadePrefixo2 << 0.0 << 0.0;
        QTest::newRow("(2), negative") << "(2)12345(Q)-3" << virgula << R::QuantidadeForaDoLimite << 0.0 << 0.0;
        QTest::newRow("(2), zero") << "(2)12345(Q)0,000" << virgula << R::QuantidadeForaDoLimite << 0.0 << 0.0;
        QTest::newRow("(2), one million") << "(2)12345(Q)1000000" << virgula << R::QuantidadeForaDoLimite << 0.0 << 0.0;
        QTest::newRow("(2), just under one million") << "(2)12345(Q)999999,999999" << virgula << R::Valida << 12345.0
                                                     << 999999.999999;
        QTest::newRow("(2), seven decimals") << "(2)12345(Q)1,0000001" << virgula << R::QuantidadeForaDoLimite << 0.0 << 0.0;
        QTest::newRow("(2), trailing zeros are no decimals") << "(2)12345(Q)2,50000000" << virgula << R::Valida
                                                             << 12345.0 << 2.5;
        QTest::newRow("blanks") << "  \t " << virgula << R::Vazia << 0.0 << 0.0;
        QTest::newRow("100 characters") << "(2)12345(Q)" + QString(88, '0') + "1" << virgula << R::Valida << 12345.0 << 1.0;
        QTest::newRow("101 characters") << QString(101, '1') << virgula << R::MuitoLonga << 0.0 << 0.0;
    }
    void etiqueta()
    {
        QFETCH(QString, lido);
        QFETCH(QChar, separador);
        QFETCH(EtiquetaLida::Resultado, resultado);
        QFETCH(double, material);
        QFETCH(double, quantidade);
        const EtiquetaLida e = LeEtiqueta(lido, separador);
        QCOMPARE(e.resultado, resultado);
        QCOMPARE(e.material, material);
        QCOMPARE(e.quantidade, quantidade);
        QCOMPARE(e.texto, Oraculo::apara(lido));
    }

    // ---- the window --------------------------------------------------------------------------

    void janela()
    {
        abreEstacao();
        QCOMPARE(estacao->windowTitle(), QString("Balanço de Materiais - Contagem"));
        QCOMPARE(estacao->lblInfoNContagem->text(), QString::number(Balanco));
        QCOMPARE(estacao->lblInfoAlmoxarifado->text(), QString("1 - Almoxarifado Central"));
        QCOMPARE(estacao->lblInfoData->text(), QString("14/12/2026"));
        if (qEnvironmentVariableIsSet("KORVA_GUARDA_TELA"))   // the station as the counter sees it
            estacao->grab().save(qEnvironmentVariable("KORVA_GUARDA_TELA"));
        QStringList rotulos;
        for (auto *l : estacao->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->objectName().isEmpty())
                rotulos << l->text();
        QCOMPARE(rotulos, (QStringList{"Nº Contagem", "Almoxarifado", "Data", "Estação de Trabalho", "Código Barras",
                                       "Material", "Lido", "Estoque"}));
        // the name its readings are stored under
        const auto *nomeEstacao = estacao->findChild<QLabel *>("lblInfoEstacao");
        QVERIFY(nomeEstacao);
        QCOMPARE(nomeEstacao->text(), Estacao);
        QVERIFY(focoNaCaixa());
        QVERIFY(!caixa()->isReadOnly());
        const auto itens = estacao->rgEstacaoLeitura->findChildren<QRadioButton *>();
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0]->text(), QString("Desta Estação de Trabalho"));
        QCOMPARE(itens[1]->text(), QString("Geral"));
        QCOMPARE(estacao->EstacaoLeitura(), 0);
        QCOMPARE(estacao->gbLeituras->title(), QString(" Leituras "));
        auto *m = estacao->view_MateriaisContagem->model();
        QStringList titulos;
        QList<int> alinhamentos;
        for (int c = 0; c < m->columnCount(); ++c) {
            titulos << m->headerData(c, Qt::Horizontal).toString();
            alinhamentos << (m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(titulos, (QStringList{"Material", "Descrição", "Quantidade", "Un. Medida"}));
        QCOMPARE(alinhamentos, (QList<int>{int(Qt::AlignRight), 0, int(Qt::AlignRight), 0}));
        QVERIFY(estacao->view_MateriaisContagem->alternatingRowColors());
        QVERIFY(estacao->view_MateriaisContagem->isReadOnly());
        QCOMPARE(estacao->B_Sair->caption(), QString("&Sair"));
        QCOMPARE(estacao->B_Sair->hint(), QString("Fechar a janela"));
        QCOMPARE(estacao->minimumSize(), estacao->maximumSize());
        QVERIFY(!(estacao->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // no reading yet: an empty panel
        QCOMPARE(estacao->lblInfoMaterial->text(), QString());
        estacao->B_Sair->click();
        QVERIFY(!estacao->isVisible());
    }

    void leitura_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("mensagem");   // the error shown; none when empty
        QTest::addColumn<QString>("gravado");    // material|label|quantity; nothing when empty
        QTest::newRow("plain label") << "12345" << "" << "12345|12345|1.000000";
        QTest::newRow("(2) with quantity") << "(2)12345(Q)6" << "" << "12345|(2)12345(Q)6|6.000000";
        QTest::newRow("(2) with a decimal comma") << "(2)12345(Q)2,5" << "" << "12345|(2)12345(Q)2,5|2.500000";
        QTest::newRow("blanks around are trimmed") << "   12345   " << "" << "12345|12345|1.000000";
        QTest::newRow("100 characters are stored") << "(2)12345(Q)" + QString(88, '0') + "1" << ""
                                                   << "12345|(2)12345(Q)" + QString(88, '0') + "1|1.000000";
        QTest::newRow("(2) without (Q)") << "(2)12345" << MsgMaterial2 << "";
        QTest::newRow("(2) with an empty quantity") << "(2)12345(Q)" << MsgQuantidade2 << "";
        QTest::newRow("(2) with letters in the quantity") << "(2)12345(Q)6x" << MsgQuantidade2 << "";
        QTest::newRow("(2) with a point as decimal") << "(2)12345(Q)2.5" << MsgQuantidade2 << "";
        QTest::newRow("(2) negative quantity") << "(2)12345(Q)-3" << MsgLimite << "";
        QTest::newRow("(2) absurd quantity") << "(2)12345(Q)5000000" << MsgLimite << "";
        QTest::newRow("plain label of letters") << "ABC" << MsgMaterial << "";
        QTest::newRow("unknown code") << "99999" << MsgSomente << "";
        QTest::newRow("(2) with an unknown code") << "(2)99999(Q)2" << MsgSomente << "";
        QTest::newRow("material of another type") << "901" << MsgSomente << "";
        QTest::newRow("too long") << QString(101, '1') << MsgLonga << "";
        QTest::newRow("only blanks") << "     " << "" << "";
        QTest::newRow("empty Enter") << "" << "" << "";
    }
    void leitura()
    {
        QFETCH(QString, lido);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        le(lido);
        if (mensagem.isEmpty()) {
            QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        } else {
            QCOMPARE(dlg.texts(), QStringList{recusada(mensagem, lido)});
            QCOMPARE(dlg.shown.first().kind, platform::DialogKind::Error);
            QCOMPARE(dlg.shown.first().buttons, platform::DialogButtons(platform::Ok));
        }
        QCOMPARE(leituras(), gravado.isEmpty() ? QString() : gravado + "|" + Estacao + "|" + sql("select session_user"));
        if (!gravado.isEmpty())
            // the server's clock, to the second
            QCOMPARE(sql(QStringLiteral("select count(*) from korva_mat.balanco_contagem_material where id_balanco = %1 "
                                        "and data_contagem between sysdate() - interval '1 minute' and sysdate() + interval '1 second'")
                             .arg(Balanco)),
                     QString("1"));
        QCOMPARE(caixa()->text(), QString());
        QVERIFY(focoNaCaixa());
    }

    void painelDaUltimaLeitura_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("textoLido");
        // material 1 counts in UN; the two-digit format leaves the sign's place blank
        QTest::newRow("quantity 1") << "1" << " 01 UN";
        QTest::newRow("quantity 12") << "(2)1(Q)12" << " 12 UN";
        QTest::newRow("quantity 2,5 rounds") << "(2)1(Q)2,5" << " 03 UN";
        QTest::newRow("quantity 100 does not fit") << "(2)1(Q)100" << " ## UN";
    }
    void painelDaUltimaLeitura()
    {
        QFETCH(QString, lido);
        QFETCH(QString, textoLido);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        le(lido);
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(estacao->lblInfoMaterial->text(), "1 - " + nome(1));
        QCOMPARE(estacao->lblInfoLido->text(), textoLido);
        const double estoque = sql("select korva_mat.estoque_atual_almoxarifado(1, 1, current_date::timestamp)").toDouble();
        QCOMPARE(estacao->lblInfoEstoque->text(), platform::display::generalFloat(estoque));
    }

    void filtroDaEstacao()
    {
        // Another station read 8 (3) and then 12345 (2); this one reads 12345 once.
        leituraDeOutra(8, "3");
        leituraDeOutra(12345, "2");
        platform::ScriptedDialogs dlg;
        abreEstacao();
        // the panel shows the newest reading of the count whatever the filter; the grid only ours
        QCOMPARE(estacao->lblInfoMaterial->text(), "12345 - " + nome(12345));
        QCOMPARE(grade(), QStringList());
        le("12345");
        const QString un = sql("select codigo_unidade_medida from korva_mat.material where codigo_material = 12345");
        const QString minha = "12345|" + nome(12345) + "|1|" + un;
        QCOMPARE(grade(), QStringList{minha});
        leituraDeOutra(8, "1.5");   // arrives after our reading: seen at the next refresh
        estacao->setEstacaoLeitura(1);
        const QString un8 = sql("select codigo_unidade_medida from korva_mat.material where codigo_material = 8");
        QCOMPARE(grade(), (QStringList{"8|" + nome(8) + "|4,5|" + un8, "12345|" + nome(12345) + "|3|" + un}));
        QCOMPARE(estacao->lblInfoMaterial->text(), "12345 - " + nome(12345));   // the filter leaves it
        estacao->setEstacaoLeitura(0);
        QCOMPARE(grade(), QStringList{minha});
        QVERIFY(dlg.texts().isEmpty());
    }

    // After a reading only that material's row of the summary is read again and put in its place
    // (new materials in code order): the grid is what a full refresh shows. On "Geral" the row
    // read carries the other stations' readings of that material. The insert vehicle reads no
    // reading at all.
    void resumoIncremental()
    {
        leituraDeOutra(8, "3");
        leituraDeOutra(12345, "2");
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QCOMPARE(estacao->Q_MateriaisContagem->recordCount(), 0);
        auto completo = [this] {
            const QStringList incremental = grade();
            estacao->Q_Resumo->close();
            estacao->Q_Resumo->open();
            return std::pair(incremental, grade());
        };
        for (const char *e : {"12345", "7", "(2)12345(Q)2,5", "1", "(2)7(Q)4"})
            le(e);
        auto [incremental, cheio] = completo();
        QCOMPARE(incremental, cheio);
        QCOMPARE(incremental.size(), 3);   // 1, 7, 12345: this station's
        QCOMPARE(estacao->Q_MateriaisContagem->recordCount(), 5);   // the inserts it sent

        estacao->setEstacaoLeitura(1);
        leituraDeOutra(12345, "10");
        leituraDeOutra(306, "1");
        le("12345");
        const QString un = sql("select codigo_unidade_medida from korva_mat.material where codigo_material = 12345");
        QVERIFY(grade().contains("12345|" + nome(12345) + "|16,5|" + un));   // 2 + 1 + 2,5 + 10 + 1
        for (const char *e : {"8", "306"})
            le(e);
        std::tie(incremental, cheio) = completo();
        QCOMPARE(incremental, cheio);
        QVERIFY(dlg.texts().isEmpty());
    }

    // On "Geral" what other stations read or take back shows without touching the window; on
    // "Desta Estação de Trabalho" they change nothing.
    void geralAoVivo()
    {
        leituraDeOutra(8, "3");
        platform::ScriptedDialogs dlg;
        abreEstacao();
        estacao->setEstacaoLeitura(1);
        auto linha = [this](int material, const QString &quantidade) {
            return QStringLiteral("%1|%2|%3|%4").arg(QString::number(material), nome(material), quantidade,
                                                     sql(QStringLiteral("select codigo_unidade_medida from korva_mat.material "
                                                                        "where codigo_material = %1").arg(material)));
        };
        QCOMPARE(grade(), QStringList{linha(8, "3")});
        leituraDeOutra(306, "1");
        leituraDeOutra(8, "2", "TERCEIRA");
        QTRY_COMPARE(grade(), (QStringList{linha(8, "5"), linha(306, "1")}));
        le("7");
        run(QStringLiteral("delete from korva_mat.balanco_contagem_material where id_balanco = %1 and codigo_material = 306")
                .arg(Balanco));
        QTRY_COMPARE(grade(), (QStringList{linha(7, "1"), linha(8, "5")}));
        // a count of its own: another count's readings are none of this window's
        run(QStringLiteral("insert into korva_mat.balanco values (%1, %1, '2026-12-14', 1, session_user, 1, 0) "
                           "on conflict do nothing").arg(Balanco + 1));
        run(QStringLiteral("insert into korva_mat.balanco_contagem_material values (nextval('korva_mat.sq_balanco_contagem_material'), "
                           "%1, 7, '7', 4, sysdate(), 'FULANO', 'OUTRA')").arg(Balanco + 1));
        estacao->setEstacaoLeitura(0);
        QCOMPARE(grade(), QStringList{linha(7, "1")});
        leituraDeOutra(7, "9");
        QTest::qWait(600);   // three times the time the window waits to gather notices
        QCOMPARE(grade(), QStringList{linha(7, "1")});
        QVERIFY(dlg.texts().isEmpty());
        run(QStringLiteral("delete from korva_mat.balanco_contagem_material where id_balanco = %1;"
                           "delete from korva_mat.balanco where sequencial_balanco = %1").arg(Balanco + 1));
    }

    // "Desfazer leitura" takes back this workstation's last reading after a question that shows
    // it, again and again; not another station's, not in a finalised count.
    void desfazUltimaLeitura()
    {
        PGconn *admin = testdb::conectaComo("ADMIN");
        fx.dm->Database1->attach(admin);
        fx.dm->SetEmpresa(1);
        const auto volta = qScopeGuard([&] {
            estacao.reset();
            fx.dm->Database1->attach(fx.conn);
            PQfinish(admin);
        });
        vaiPara(Balanco);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QCOMPARE(estacao->B_DesfazLeitura->caption(), QString("&Desfazer leitura"));
        estacao->B_DesfazLeitura->click();
        QCOMPARE(dlg.texts(), QStringList{QString::fromUtf8("Esta estação de trabalho não tem leitura nesta contagem.")});
        for (const char *e : {"12345", "7", "(2)7(Q)4,25"})
            le(e);
        leituraDeOutra(7, "10");   // another station's, read after ours
        const QString eu = QStringLiteral("ADMIN");
        const QString quando = sql(QStringLiteral("select to_char(max(data_contagem), 'DD/MM/YYYY HH24:MI:SS') from "
                                                  "korva_mat.balanco_contagem_material where id_balanco = %1 and "
                                                  "estacao_trabalho = '%2'").arg(Balanco).arg(Estacao));
        const QString un7 = sql("select codigo_unidade_medida from korva_mat.material where codigo_material = 7");
        dlg.shown.clear();
        dlg.answer(platform::No);
        estacao->B_DesfazLeitura->click();
        dlg.answer(platform::Yes);
        estacao->B_DesfazLeitura->click();
        const QString pergunta = QString::fromUtf8("Excluir a última leitura desta estação de trabalho?\nMaterial: 7 - %1\n"
                                                   "Quantidade: 4,25 %2\nEtiqueta lida: (2)7(Q)4,25\nLida em: %3")
                                     .arg(nome(7), un7, quando);
        QCOMPARE(dlg.texts(), (QStringList{pergunta, pergunta}));
        QCOMPARE(dlg.shown[0].kind, platform::DialogKind::Confirmation);
        QCOMPARE(leituras(), QString("12345|12345|1.000000|%1|%2\n7|7|1.000000|%1|%2\n7|7|10.000000|OUTRA|FULANO").arg(Estacao, eu));
        QCOMPARE(grade(), (QStringList{"7|" + nome(7) + "|1|" + un7,
                                       "12345|" + nome(12345) + "|1|" +
                                           sql("select codigo_unidade_medida from korva_mat.material where codigo_material = 12345")}));
        QVERIFY(focoNaCaixa());
        // the next one is the one before
        dlg.shown.clear();
        estacao->B_DesfazLeitura->click();
        QVERIFY2(dlg.texts().value(0).contains("Etiqueta lida: 7\n"), qPrintable(dlg.texts().join('|')));
        QCOMPARE(leituras(), QString("12345|12345|1.000000|%1|%2\n7|7|10.000000|OUTRA|FULANO").arg(Estacao, eu));
        // another user finalised the count meanwhile
        run(QStringLiteral("update korva_mat.balanco set situacao = 2 where sequencial_balanco = %1").arg(Balanco));
        estacao->B_DesfazLeitura->click();
        run(QStringLiteral("update korva_mat.balanco set situacao = 0 where sequencial_balanco = %1").arg(Balanco));
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros[0].contains(QStringLiteral("O inventário %1 está finalizado e não pode ser alterado.").arg(Balanco)),
                 qPrintable(fx.erros[0]));
        fx.erros.clear();
        QCOMPARE(leituras(), QString("12345|12345|1.000000|%1|%2\n7|7|10.000000|OUTRA|FULANO").arg(Estacao, eu));
    }

    // ---- reader configuration ----------------------------------------------------------------

    void leitorL()
    {
        // The type is read on every key: set to "L" while the window is open, it holds at once.
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QGuiApplication::clipboard()->setText("12345");
        QTest::keyClick(caixa(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caixa()->text(), QString("12345"));   // no special type: pasted
        caixa()->clear();
        leitor("L", 0);
        QTest::keyClick(caixa(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caixa()->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        // typing still works
        le("12345");
        QCOMPARE(leituras().section('|', 0, 2), QString("12345|12345|1.000000"));
        QVERIFY(dlg.texts().isEmpty());
    }

    void leitorS()
    {
        leitor("S", 0);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QVERIFY(caixa()->isReadOnly());
        le("12345");
        QCOMPARE(caixa()->text(), QString());
        QCOMPARE(leituras(), QString());
        QVERIFY(dlg.texts().isEmpty());
        QVERIFY(focoNaCaixa());
    }

    void leitorDaEmpresaAtual()
    {
        // The row that counts is the one of the session's company: another company's "L" and
        // Enter-ignored row for this workstation changes nothing until that company is current.
        run(QStringLiteral("delete from korva_pcp.parametro_balanca where estacao = '%1';"
                           "insert into korva_pcp.parametro_balanca values ('%1', 2, 'L', 1)").arg(Estacao));
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QGuiApplication::clipboard()->setText("12345");
        QTest::keyClick(caixa(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caixa()->text(), QString("12345"));
        QTest::keyClick(caixa(), Qt::Key_Return);
        QCOMPARE(leituras().section('|', 0, 2), QString("12345|12345|1.000000"));
        fx.dm->SetEmpresa(2);
        QGuiApplication::clipboard()->setText("7");
        QTest::keyClick(caixa(), Qt::Key_V, Qt::ControlModifier);
        const QString colado = caixa()->text();
        fx.dm->SetEmpresa(1);
        QCOMPARE(colado, QString());
        QVERIFY(dlg.texts().isEmpty());
    }

    void terminalSemPortaSerial()
    {
        leitor({}, 1);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        le("12345");
        QCOMPARE(caixa()->text(), QString("12345"));   // Enter left to the terminal
        QCOMPARE(leituras(), QString());
        QVERIFY(dlg.texts().isEmpty());
    }

    void semConfiguracao_data()
    {
        QTest::addColumn<bool>("ilegivel");
        QTest::newRow("no row for this workstation") << false;
        QTest::newRow("configuration cannot be read") << true;
    }
    void semConfiguracao()
    {
        QFETCH(bool, ilegivel);
        run(QStringLiteral("delete from korva_pcp.parametro_balanca where estacao = '%1'").arg(Estacao));
        if (ilegivel)
            run("alter table korva_pcp.parametro_balanca rename to parametro_balanca_fora");
        platform::ScriptedDialogs dlg;
        abreEstacao();
        QGuiApplication::clipboard()->setText("(2)12345(Q)4");
        QTest::keyClick(caixa(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(caixa(), Qt::Key_Return);
        const QString gravado = leituras();
        if (ilegivel)
            run("alter table korva_pcp.parametro_balanca_fora rename to parametro_balanca");
        // a plain station: pasting works, Enter stores, nothing reaches the user
        QCOMPARE(gravado.section('|', 0, 2), QString("12345|(2)12345(Q)4|4.000000"));
        QVERIFY(!caixa()->isReadOnly());
        QVERIFY(dlg.texts().isEmpty());
    }

    // ---- storing -----------------------------------------------------------------------------

    void erroAoGravar()
    {
        // The database refuses one reading: the handler shows it, nothing of it is stored, and it
        // is not sent again with the next reading.
        run("create function public.recusa_leitura() returns trigger language plpgsql as $$ begin "
            "if new.codigo_barras_lido = '(2)12345(Q)13' then raise exception 'leitura recusada'; end if; "
            "return new; end $$;"
            "create trigger recusa_leitura before insert on korva_mat.balanco_contagem_material "
            "for each row execute function public.recusa_leitura()");
        platform::ScriptedDialogs dlg;
        abreEstacao();
        le("(2)12345(Q)13");
        const QStringList erros = fx.erros;
        fx.erros.clear();
        const QString depoisDoErro = leituras(), caixaDepois = caixa()->text();
        const bool foco = focoNaCaixa();
        le("12345");
        run("drop trigger recusa_leitura on korva_mat.balanco_contagem_material; drop function public.recusa_leitura()");
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().contains("leitura recusada"), qPrintable(erros.first()));
        QCOMPARE(depoisDoErro, QString());
        QCOMPARE(caixaDepois, QString());
        QVERIFY(foco);
        QCOMPARE(leituras().section('|', 0, 2), QString("12345|12345|1.000000"));
        QCOMPARE(leituras().count('\n'), 0);
        QCOMPARE(estacao->lblInfoMaterial->text(), "12345 - " + nome(12345));
    }

    void rajadaDeTeclas()
    {
        // A wedge reader's keys arrive faster than each key's look-up of the reader type: queued,
        // none is lost or reordered, and the Enters split the labels where they were.
        platform::ScriptedDialogs dlg;
        abreEstacao();
        const QString rajada = "(2)12345(Q)25\n7\n(2)8(Q)1,5\n";
        for (const QChar ch : rajada) {
            const int tecla = ch == '\n' ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
            QCoreApplication::postEvent(caixa(), new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier,
                                                               ch == '\n' ? QString("\r") : QString(ch)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(leituras().count('\n'), 2, 10000);
        QCOMPARE(leituras(), "12345|(2)12345(Q)25|25.000000|" + Estacao + "|" + sql("select session_user") + "\n"
                                 "7|7|1.000000|" + Estacao + "|" + sql("select session_user") + "\n"
                                 "8|(2)8(Q)1,5|1.500000|" + Estacao + "|" + sql("select session_user"));
        QCOMPARE(caixa()->text(), QString());
        QVERIFY(dlg.texts().isEmpty());
    }

    // ---- the reader's keys --------------------------------------------------------------------

    // After a click anywhere in the window, or Tab away from the box, a reader's next labels
    // still reach the box and are stored; the focus is back in the box.
    void focoVoltaACaixa_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("click on Geral") << "geral";
        QTest::newRow("click on Desta Estação, already chosen") << "desta";
        QTest::newRow("click on the grid") << "grade";
        QTest::newRow("Tab to the filter") << "tab";
    }
    void focoVoltaACaixa()
    {
        QFETCH(QString, acao);
        platform::ScriptedDialogs dlg;
        abreEstacao();
        if (acao == "geral" || acao == "desta") {
            QAbstractButton *b = estacao->rgEstacaoLeituraItens->button(acao == "geral" ? 1 : 0);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            QCOMPARE(estacao->EstacaoLeitura(), acao == "geral" ? 1 : 0);
        } else if (acao == "grade") {
            QTest::mouseClick(estacao->view_MateriaisContagem->viewport(), Qt::LeftButton);
        } else {
            QTest::keyClick(caixa(), Qt::Key_Tab);
            QVERIFY(!focoNaCaixa());
        }
        rajada("12345");
        rajada("(2)8(Q)3");
        QCOMPARE(leituras().split('\n').size(), 2);
        QCOMPARE(leituras().section('|', 0, 1), QString("12345|12345"));
        QCOMPARE(leituras().section('\n', 1).section('|', 0, 2), QString("8|(2)8(Q)3|3.000000"));
        QVERIFY(focoNaCaixa());
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
    }

    // While a label's error message waits for the user, the reader goes on: the labels typed into
    // the message are read after it closes, in their order; the user's own Enter closes it; a label
    // whose Enter had not come when the message was closed by a click goes on in the box.
    void rajadasDuranteMensagem()
    {
        abreEstacao();
        QString texto;
        bool fechouComEnter = false;
        {
            ModalWatch mensagem([&](QWidget *w) {
                QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000));   // it has the keyboard
                if (auto *l = w->findChild<QLabel *>("qt_msgbox_label"))
                    texto = l->text();
                rajada("12345");
                rajada("(2)8(Q)3");
                QVERIFY(w->isVisible());
                if (QWidget *alvo = QApplication::focusWidget())
                    QTest::keyClick(alvo, Qt::Key_Return);   // the user's
                fechouComEnter = !w->isVisible();
            });
            le("ABC");
            QVERIFY(mensagem.seen);
        }
        QCOMPARE(texto, recusada(MsgMaterial, "ABC"));
        QVERIFY(fechouComEnter);
        QCOMPARE(leituras().split('\n').size(), 2);
        QCOMPARE(leituras().section('|', 0, 1), QString("12345|12345"));
        QCOMPARE(leituras().section('\n', 1).section('|', 0, 2), QString("8|(2)8(Q)3|3.000000"));
        QCOMPARE(estacao->lblInfoMaterial->text(), "8 - " + nome(8));
        QTRY_VERIFY(focoNaCaixa());   // once the station is active again

        // half a label when the message is closed with the mouse: the rest comes into the box
        {
            ModalWatch mensagem([&](QWidget *w) {
                QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000));
                for (const char ch : QByteArray("(2)7(Q)"))
                    if (QWidget *alvo = QApplication::focusWidget())
                        QTest::keyClick(alvo, ch, Qt::NoModifier, 1);
                if (auto *ok = w->findChild<QAbstractButton *>())
                    QTest::mouseClick(ok, Qt::LeftButton);
            });
            le("99999");
            QVERIFY(mensagem.seen);
        }
        QCOMPARE(caixa()->text(), QString("(2)7(Q)"));
        QTRY_VERIFY(focoNaCaixa());   // once the station is active again
        rajada("4");
        QCOMPARE(leituras().split('\n').size(), 3);
        QCOMPARE(leituras().section('\n', 2).section('|', 0, 2), QString("7|(2)7(Q)4|4.000000"));
    }

    // Labels as a reader types them, one key a millisecond, whatever the station shows meanwhile:
    // a label is what came between two Enters, read whole, also the one typed while a refusal
    // goes up (read after the user has answered it); Escape drops what came before it. A refusal
    // names the label as read. The readings carry the workstation name the window shows.
    void leitorRapido_data()
    {
        QTest::addColumn<QString>("teclas");          // "\n" Enter, "\x1b" Escape
        QTest::addColumn<QStringList>("mensagens");   // as the user reads them, in order
        QTest::addColumn<QStringList>("gravadas");    // material|label|quantity, oldest first
        const QString abc = recusada(MsgMaterial, "ABC");
        QTest::newRow("labels") << "7\n(2)12345(Q)2\n" << QStringList()
                                << QStringList{"7|7|1.000000", "12345|(2)12345(Q)2|2.000000"};
        QTest::newRow("refused, then a label") << "ABC\n101\n" << QStringList{abc} << QStringList{"101|101|1.000000"};
        QTest::newRow("refused, then two labels") << "ABC\n121\n(2)8(Q)3\n" << QStringList{abc}
                                                  << QStringList{"121|121|1.000000", "8|(2)8(Q)3|3.000000"};
        QTest::newRow("unknown material, then a label") << "99999\n125\n" << QStringList{recusada(MsgSomente, "99999")}
                                                        << QStringList{"125|125|1.000000"};
        QTest::newRow("two refused, then a label") << "ABC\n99999\n10\n"
                                                   << QStringList{abc, recusada(MsgSomente, "99999")}
                                                   << QStringList{"10|10|1.000000"};
        QTest::newRow("half a label, Escape, a label") << "1\x1b" "25\n" << QStringList() << QStringList{"25|25|1.000000"};
        QTest::newRow("refused, half a label, Escape, a label") << "ABC\n1\x1b" "25\n" << QStringList{abc}
                                                                << QStringList{"25|25|1.000000"};
        QTest::newRow("Escape on an empty box") << "\x1b" "7\n" << QStringList() << QStringList{"7|7|1.000000"};
    }
    void leitorRapido()
    {
        QFETCH(QString, teclas);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, gravadas);
        abreEstacao();
        auto mensagem = [this] {
            QWidget *m = QApplication::activeModalWidget();
            return m && m != estacao.get() ? m : nullptr;
        };
        Leitor leitor(teclas);
        QStringList vistas;
        QTimer usuario;   // once the reader has stopped, reads each message when it is up and answers it
        connect(&usuario, &QTimer::timeout, [&] {
            QWidget *m = mensagem();
            if (!leitor.terminou() || !m || QApplication::activeWindow() != m)
                return;
            const auto *texto = m->findChild<QLabel *>("qt_msgbox_label");
            vistas << (texto ? texto->text() : QString());
            QTest::keyClick(m, Qt::Key_Return);
        });
        usuario.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(leitor.terminou() && !mensagem(), 20000);
        usuario.stop();
        const QStringList noBanco = leituras().split('\n', Qt::SkipEmptyParts);
        QStringList lidas;
        for (const QString &l : noBanco)
            lidas << l.section('|', 0, 2);
        QCOMPARE(lidas, gravadas);
        QCOMPARE(vistas, mensagens);
        const auto *nomeEstacao = estacao->findChild<QLabel *>("lblInfoEstacao");
        QVERIFY(nomeEstacao);
        for (const QString &l : noBanco)
            QCOMPARE(l.section('|', 3, 3), nomeEstacao->text());
        QVERIFY(estacao->isVisible());   // Escape leaves the station open
        QCOMPARE(caixa()->text(), QString());
        QTRY_VERIFY(focoNaCaixa());
    }

    // A reading the database refuses: its message (the application's handler) stays up while the
    // reader goes on, and the labels read meanwhile are stored after it; the refused one is not.
    void rajadasDuranteErroAoGravar()
    {
        run("create function public.recusa_leitura() returns trigger language plpgsql as $$ begin "
            "if new.codigo_barras_lido = '(2)12345(Q)13' then raise exception 'leitura recusada'; end if; "
            "return new; end $$;"
            "create trigger recusa_leitura before insert on korva_mat.balanco_contagem_material "
            "for each row execute function public.recusa_leitura()");
        // a handler that shows its message and waits, as the application's does
        const auto anterior = platform::HandlerGuard::setHandler([this](std::exception_ptr e) {
            fx.erros << platform::HandlerGuard::describe(e);
            QMessageBox caixaErro(QMessageBox::Critical, "Mensagem", platform::HandlerGuard::describe(e), QMessageBox::Ok,
                                  QApplication::activeWindow());
            caixaErro.exec();
        });
        abreEstacao();
        {
            ModalWatch mensagem([&](QWidget *w) {
                QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000));   // it has the keyboard
                rajada("7");
                rajada("(2)12345(Q)2");
                if (QWidget *alvo = QApplication::focusWidget())
                    QTest::keyClick(alvo, Qt::Key_Return);
            });
            le("(2)12345(Q)13");
            QVERIFY(mensagem.seen);
        }
        platform::HandlerGuard::setHandler(anterior);
        run("drop trigger recusa_leitura on korva_mat.balanco_contagem_material; drop function public.recusa_leitura()");
        QCOMPARE(fx.erros.size(), 1);
        QVERIFY2(fx.erros.first().contains("leitura recusada"), qPrintable(fx.erros.first()));
        fx.erros.clear();
        QCOMPARE(leituras().split('\n').size(), 2);
        QCOMPARE(leituras().section('|', 0, 1), QString("7|7"));
        QCOMPARE(leituras().section('\n', 1).section('|', 0, 2), QString("12345|(2)12345(Q)2|2.000000"));
        QTRY_VERIFY(focoNaCaixa());   // once the station is active again
    }

    void fuzzEtiquetas()
    {
        // Labels made from valid ones by random edits (fixed seed). The parser must agree with the
        // patterns; through the window, exactly the labels that are valid and name a material
        // are stored, each once, and every other non-blank label gives one message.
        QRandomGenerator rng(20261214);
        const QStringList codigos = {"1", "7", "8", "12345", "901", "99999", "0", "-5", "007"};
        QSet<double> materiais;   // those of type "M"; mutated codes hit many of them
        for (const QString &m : sql("select string_agg(codigo_material::text, ',') from korva_mat.material "
                                    "where tipo_material = 'M'").split(','))
            materiais << m.toDouble();
        const QStringList quantidades = {"1", "2", "25", "2,5", "0,125", ",5", "7,", "0", "-3", "999999,999999",
                                         "1000000", "1,0000001", "12,3400000", "3.5", "1e3"};
        const QString alfabeto = QString::fromUtf8("0123456789,,..+-()2Q(Q)(2) \t\x1d" "ABCxyzé١\u00a0");
        auto pega = [&](const QStringList &l) { return l[int(rng.bounded(l.size()))]; };
        auto gera = [&]() -> QString {
            QString s = rng.bounded(2) ? pega(codigos) : "(2)" + pega(codigos) + "(Q)" + pega(quantidades);
            if (rng.bounded(4) == 0)
                s = QString(" ").repeated(int(rng.bounded(3))) + s + QString("\t").repeated(int(rng.bounded(2)));
            const int edicoes = rng.bounded(2) ? 0 : 1 + int(rng.bounded(4));
            for (int e = 0; e < edicoes; ++e) {
                const int at = int(rng.bounded(s.size() + 1));
                switch (rng.bounded(5)) {
                case 0: s.insert(at, alfabeto[int(rng.bounded(alfabeto.size()))]); break;
                case 1: if (!s.isEmpty()) s.remove(qMin(at, int(s.size()) - 1), 1); break;
                case 2: s = s.left(at); break;
                case 3: s.insert(at, s.mid(at / 2, 1 + int(rng.bounded(4)))); break;
                case 4: if (rng.bounded(8) == 0) s = s.repeated(2 + int(rng.bounded(40))); break;
                }
            }
            return s;
        };
        const Oraculo oraculo;
        QStringList etiquetas;
        int validas = 0;
        for (int i = 0; i < 3000; ++i) {
            const QString s = gera();
            etiquetas << s;
            const EtiquetaLida e = LeEtiqueta(s, QLatin1Char(','));
            const auto esperado = oraculo.le(s);
            QVERIFY2(e.valida() == esperado.has_value(), qPrintable(QStringLiteral("label [%1]").arg(s)));
            if (esperado) {
                ++validas;
                QCOMPARE(e.material, esperado->first);
                QCOMPARE(e.quantidade, esperado->second);
            }
        }
        QVERIFY2(validas > 600 && validas < 2400, qPrintable(QString::number(validas)));   // both kinds well tried

        platform::ScriptedDialogs dlg;
        abreEstacao();
        QStringList gravadas;
        int mensagens = 0;
        for (const QString &s : etiquetas) {
            caixa()->setText(s);
            const QString naCaixa = caixa()->text();
            QTest::keyClick(caixa(), Qt::Key_Return);
            const auto esperado = oraculo.le(naCaixa);
            if (esperado && materiais.contains(esperado->first))
                gravadas << QString::number(esperado->first) + "|" + Oraculo::apara(naCaixa) + "|"
                                + QString::number(esperado->second, 'f', 6);
            else if (!Oraculo::apara(naCaixa).isEmpty())
                ++mensagens;
        }
        const QString usuario = sql("select session_user");
        QStringList noBanco = leituras().split('\n', Qt::SkipEmptyParts);
        for (QString &l : noBanco)
            l = l.section('|', 0, 2);
        QCOMPARE(noBanco.size(), gravadas.size());
        QCOMPARE(noBanco, gravadas);
        QCOMPARE(dlg.shown.size(), mensagens);
        QVERIFY(focoNaCaixa());
    }

    // ---- "&CodBar" of the count detail window --------------------------------------------------

    void codBarJuntaAsLeituras()
    {
        // Readings of this and another station become items when the station closes; opening it
        // again and reading more makes the items the new totals, not totals added twice.
        platform::ScriptedDialogs dlg;
        leituraDeOutra(8, "1");
        QPointer<TF_Balanco_Materiais_Contagem> vista;
        QString itensNaGrade, itensDepois;
        bool visivel = false;
        alteraContagem([&](TF_Contagem_Balanco_Detalhe *detalhe) {
            visivel = detalhe->btnCodBar->isVisible() && detalhe->btnCodBar->isEnabled();
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *) {
                le2(QStringList{"12345", "(2)12345(Q)2,5", "(2)8(Q)3"});
            }, &vista);
            detalhe->btnCodBar->click();
            QVERIFY(vista.isNull());   // released
            auto *q = detalhe->Q_Item_Balanco;
            QStringList l;
            for (q->first(); !q->eof(); q->next())
                l << QString::number(q->fieldByName("CODIGO_MATERIAL").asInteger()) + "="
                         + q->fieldByName("QUANTIDADE").asString() + " " + q->fieldByName("ORIGEM").asString();
            l.sort();
            itensNaGrade = l.join(' ');
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *) { le2(QStringList{"12345"}); });
            detalhe->btnCodBar->click();
            itensDepois = itensC();
        });
        QVERIFY(visivel);
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(itensNaGrade, QString("12345=3,5 C 8=4 C"));
        QCOMPARE(itensDepois, QString("8=4.000000 12345=4.500000"));
    }

    void codBarJuntaAposErro_data()
    {
        QTest::addColumn<bool>("naAbertura");
        QTest::newRow("a reading refused by the database") << false;
        QTest::newRow("the station cannot open its queries") << true;
    }
    void codBarJuntaAposErro()
    {
        QFETCH(bool, naAbertura);
        platform::ScriptedDialogs dlg;
        leituraDeOutra(8, "2");
        if (naAbertura)
            run("alter view korva_mat.v_material rename to v_material_fora");
        else
            run("create function public.recusa_leitura() returns trigger language plpgsql as $$ begin "
                "raise exception 'leitura recusada'; end $$;"
                "create trigger recusa_leitura before insert on korva_mat.balanco_contagem_material "
                "for each row execute function public.recusa_leitura()");
        QString itens;
        alteraContagem([&](TF_Contagem_Balanco_Detalhe *detalhe) {
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *) {
                if (naAbertura)
                    QVERIFY(!fx.erros.isEmpty());
                else
                    le2(QStringList{"12345"});
            });
            detalhe->btnCodBar->click();
            itens = QString::number(detalhe->Q_Item_Balanco->recordCount());
        });
        if (naAbertura)
            run("alter view korva_mat.v_material_fora rename to v_material");
        else
            run("drop trigger recusa_leitura on korva_mat.balanco_contagem_material; drop function public.recusa_leitura()");
        QVERIFY(!fx.erros.isEmpty());
        fx.erros.clear();
        // the other station's reading was merged all the same, and the items read again
        QCOMPARE(itensC(), QString("8=2.000000"));
        QCOMPARE(itens, QString("1"));
    }

    void leituraNumaContagemFinalizada()
    {
        // Another user finalises the count while this station is open: the next label is refused
        // as it is read, with the database's message, and the station stays open for the user
        // to see it. Logged in as the ERP's user.
        PGconn *admin = testdb::conectaComo("ADMIN");
        PGconn *outro = testdb::conectaComo("ADMIN");
        fx.dm->Database1->attach(admin);
        fx.dm->SetEmpresa(1);
        vaiPara(Balanco);
        platform::ScriptedDialogs dlg;
        bool abertaDepois = false;
        QStringList errosNaEstacao;
        alteraContagem([&](TF_Contagem_Balanco_Detalhe *detalhe) {
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *w) {
                testdb::run(outro, QStringLiteral("call pkg_balanco.finalizar_inventario_material(%1)").arg(Balanco));
                le2(QStringList{"(2)12345(Q)2"});
                abertaDepois = w->isVisible();
                errosNaEstacao = fx.erros;
            });
            detalhe->btnCodBar->click();
        });
        fx.dm->Database1->attach(fx.conn);
        testdb::run(outro, QStringLiteral("call pkg_balanco.desfazer_inventario_material(%1)").arg(Balanco));
        PQfinish(admin);
        PQfinish(outro);
        QVERIFY(abertaDepois);
        QCOMPARE(errosNaEstacao.size(), 1);
        QVERIFY2(errosNaEstacao[0].contains(QStringLiteral("O inventário %1 está finalizado e não pode ser alterado.").arg(Balanco)),
                 qPrintable(errosNaEstacao[0]));
        fx.erros.clear();   // and the merge on leaving the station is refused too
        QCOMPARE(leituras(), QString());
    }

    void codBarNumaContagemNova()
    {
        // A count not saved yet is saved first, so its readings have a count to point to.
        platform::ScriptedDialogs dlg;
        TF_Contagem_Balanco_Detalhe *detalhe = lista->F_Contagem_Balanco_Detalhe;
        QString chave;
        quandoAberta(detalhe, [&] {
            detalhe->DBEdit13->setFocus();
            QTest::keyClicks(detalhe->DBEdit13, "1");
            QTest::keyClick(detalhe->DBEdit13, Qt::Key_Tab);
            chave = lista->Q_Balanco->fieldByName("SEQUENCIAL_BALANCO").asString();
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *) { le2(QStringList{"(2)12345(Q)2"}); });
            detalhe->btnCodBar->click();
            detalhe->B_Grava->click();
        });
        lista->B_Novo->click();
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QVERIFY(chave.toInt() > 0 && chave.toInt() != Balanco);
        QCOMPARE(sql("select count(*) from korva_mat.balanco where sequencial_balanco = " + chave), QString("1"));
        QCOMPARE(itensC(chave.toInt()), QString("12345=2.000000"));
        run("delete from korva_mat.item_balanco where sequencial_balanco = " + chave + ";"
            "delete from korva_mat.balanco_contagem_material where id_balanco = " + chave + ";"
            "delete from korva_mat.balanco where sequencial_balanco = " + chave);
    }

    void comoAdmin()
    {
        // Logged in as the host logs in: the reader configuration is readable (Ctrl+V blocked for
        // "L"), the reading carries the login, and the merge runs with its rights.
        PGconn *admin = testdb::conectaComo("ADMIN");
        fx.dm->Database1->attach(admin);
        fx.dm->SetEmpresa(1);
        vaiPara(Balanco);
        leitor("L", 0);
        platform::ScriptedDialogs dlg;
        QString colado;
        alteraContagem([&](TF_Contagem_Balanco_Detalhe *detalhe) {
            quandoEstacaoAberta([&](TF_Balanco_Materiais_Contagem *w) {
                QGuiApplication::clipboard()->setText("(2)12345(Q)9");
                QTest::keyClick(w->cxTextCodBarras, Qt::Key_V, Qt::ControlModifier);
                colado = w->cxTextCodBarras->text();
                le2(QStringList{"(2)12345(Q)2"});
            });
            detalhe->btnCodBar->click();
        });
        fx.dm->Database1->attach(fx.conn);
        PQfinish(admin);
        QVERIFY2(dlg.texts().isEmpty(), qPrintable(dlg.texts().join('\n')));
        QCOMPARE(colado, QString());
        QCOMPARE(leituras(), "12345|(2)12345(Q)2|2.000000|" + Estacao + "|ADMIN");
        QCOMPARE(itensC(), QString("12345=2.000000"));
    }

    // ---- several stations at once ------------------------------------------------------------

    void variasEstacoesAoMesmoTempo()
    {
        // Four station processes read one count together, each its own known labels, while the
        // merge runs again and again from two other sessions at once. Every reading is stored,
        // the items never exceed what was read, and the last merge gives exactly the totals,
        // however often it runs.
        const int estacoes = 4, porEstacao = 150;
        const int codigos[] = {7, 8, 12345, 306, 1};
        const char *quantidades[] = {"1", "2,5", "3", "0,25", "12"};
        const qint64 centesimos[] = {100, 250, 300, 25, 1200};
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QMap<int, qint64> esperado;      // material: hundredths read in all
        QStringList esperadas;           // station|label|quantity, sorted
        QList<QProcess *> processos;
        for (int e = 0; e < estacoes; ++e) {
            const QString nomeEstacao = QStringLiteral("ESTACAO_P%1").arg(e + 1);
            // one reader of type "L", one with no configuration row, the others plain
            if (e == 0)
                run("insert into korva_pcp.parametro_balanca values ('" + nomeEstacao + "', 1, 'L', 0) on conflict do nothing");
            else if (e > 1)
                run("insert into korva_pcp.parametro_balanca values ('" + nomeEstacao + "', 1, null, 0) on conflict do nothing");
            QStringList labels;
            for (int i = 0; i < porEstacao; ++i) {
                const int m = (i + e) % 5, q = (i * 3 + e) % 5;
                const bool simples = i % 4 == 0;
                const QString label = simples ? QString::number(codigos[m])
                                              : QStringLiteral("(2)%1(Q)%2").arg(codigos[m]).arg(quantidades[q]);
                labels << label;
                esperado[codigos[m]] += simples ? 100 : centesimos[q];
                esperadas << nomeEstacao + "|" + label + "|"
                                 + QString::number((simples ? 100 : centesimos[q]) / 100.0, 'f', 6);
            }
            QFile f(dir.filePath(nomeEstacao));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(labels.join('\n').toUtf8());
            f.close();
            auto *p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("ClientName", nomeEstacao);
            p->setProcessEnvironment(env);
            p->start(ESTACAO_LEITURAS, {QString::number(Balanco), f.fileName(), "2"});
            processos << p;
        }
        esperadas.sort();
        for (QProcess *p : processos) {
            QVERIFY2(p->waitForStarted(20000), qPrintable(p->errorString()));
            QVERIFY2(QTest::qWaitFor([p] { return p->canReadLine() || p->state() != QProcess::Running; }, 60000),
                     "a station did not come up");
            QCOMPARE(p->readLine().trimmed(), QByteArray("pronta"));
        }
        for (QProcess *p : processos)
            p->write("vai\n");

        // merges while the stations read, two sessions at a time
        PGconn *outra = testdb::rawConnect();
        const QByteArray juntar = QByteArray("call pkg_balanco.inserir_balanco_contagem(") + QByteArray::number(Balanco) + ")";
        const QString excesso = QStringLiteral(
            "select count(*) from korva_mat.item_balanco i where i.sequencial_balanco = %1 and i.origem = 'C' and "
            "i.quantidade > (select sum(c.quantidade_contagem) from korva_mat.balanco_contagem_material c "
            "where c.id_balanco = %1 and c.codigo_material = i.codigo_material)").arg(Balanco);
        const QString repetidos = QStringLiteral(
            "select count(*) from (select codigo_material from korva_mat.item_balanco where sequencial_balanco = %1 "
            "and origem = 'C' group by codigo_material having count(*) > 1) x").arg(Balanco);
        const QString contagem = QStringLiteral("select count(*) from korva_mat.balanco_contagem_material where id_balanco = %1")
                                     .arg(Balanco);
        int juntasDuranteALeitura = 0;
        auto lendo = [&] {
            for (QProcess *p : processos)
                if (p->state() == QProcess::Running)
                    return true;
            return false;
        };
        QElapsedTimer limite;
        limite.start();
        while (lendo() && limite.elapsed() < 300000) {
            QTest::qWait(30);
            const int lidas = sql(contagem).toInt();
            if (lidas == 0 || lidas >= estacoes * porEstacao)
                continue;
            QVERIFY(PQsendQuery(fx.olho, juntar.constData()));
            QVERIFY(PQsendQuery(outra, juntar.constData()));
            for (PGconn *c : {fx.olho, outra})
                while (PGresult *r = PQgetResult(c)) {
                    QVERIFY2(PQresultStatus(r) == PGRES_COMMAND_OK, PQresultErrorMessage(r));
                    PQclear(r);
                }
            ++juntasDuranteALeitura;
            QCOMPARE(sql(excesso), QString("0"));
            QCOMPARE(sql(repetidos), QString("0"));
        }
        PQfinish(outra);
        for (QProcess *p : processos) {
            const bool terminou = p->state() == QProcess::NotRunning || p->waitForFinished(60000);
            const QByteArray erros = p->readAllStandardError();
            QVERIFY2(terminou, erros.constData());
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, erros.constData());
        }
        qDeleteAll(processos);
        QVERIFY2(juntasDuranteALeitura > 0, "no merge ran while the stations were reading");
        qInfo("%d merges ran while the stations were reading", juntasDuranteALeitura);

        // every reading there, once, as its station sent it
        QStringList noBanco = sql(QStringLiteral("select string_agg(estacao_trabalho || '|' || codigo_barras_lido || '|' || "
                                                 "quantidade_contagem, E'\\n') from korva_mat.balanco_contagem_material "
                                                 "where id_balanco = %1 and usuario_contagem = 'ADMIN'").arg(Balanco))
                                  .split('\n');
        noBanco.sort();
        QCOMPARE(noBanco.size(), esperadas.size());
        QCOMPARE(noBanco, esperadas);

        // the merge after the readings gives the totals; again, it changes nothing
        QStringList totais;
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            totais << QString::number(it.key()) + "=" + QString::number(it.value() / 100.0, 'f', 6);
        for (int vez = 0; vez < 2; ++vez) {
            run(QString::fromLatin1(juntar));
            QCOMPARE(itensC(), totais.join(' '));
        }
        QCOMPARE(sql(QStringLiteral("select count(*) from korva_mat.item_balanco where sequencial_balanco = %1").arg(Balanco)),
                 QString::number(esperado.size()));
    }

private:
    // Labels read in the station window that is open now.
    void le2(const QStringList &etiquetas)
    {
        auto *w = qobject_cast<TF_Balanco_Materiais_Contagem *>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->cxTextCodBarras);
        for (const QString &e : etiquetas) {
            QTest::keyClicks(w->cxTextCodBarras, e);
            QTest::keyClick(w->cxTextCodBarras, Qt::Key_Return);
        }
    }
};

QTEST_MAIN(TestBalancoMateriaisContagem)
#include "tst_balanco_materiais_contagem.moc"
