// The converters' command file in the company's collector folder: written anew every time, never
// through a link or file that someone else left under its name.

#include "stockcount/coletor/ComandoConversor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace korva::coletor;

// Puts links and plain files where the converters' command file goes and judges by what lies on
// disk afterwards, not by return values alone. The first test runs a command and checks its
// output, that nothing is left at the command's path, and that the link's target is as it was. The
// others check the mode and content of a new file and the exception for a folder that cannot be
// written. The writing tests use temporary folders of their own, so none depends on another.
class TestComandoConversor : public QObject {
    Q_OBJECT

    static QByteArray conteudo(const QString &arquivo)
    {
        QFile f(arquivo);
        // The fallback text matches no expected content, so a file that cannot be opened fails the
        // comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

private slots:
    void umLinkNaoESeguido_data()
    {
        QTest::addColumn<QString>("deixado");
        QTest::newRow("a link to another user's file") << "link";
        QTest::newRow("a link to a file not there yet") << "link pendente";
        QTest::newRow("a file of an earlier run") << "arquivo";
    }
    void umLinkNaoESeguido()
    {
        QFETCH(QString, deixado);
        QTemporaryDir pasta, outra;
        const QString comando = QDir(pasta.path()).filePath(NomeArquivoComando);
        const QString alvo = QDir(outra.path()).filePath("alvo");
        // The pending link's target is not created: writing through the link would make it appear.
        if (deixado != "link pendente") {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("dados de outro usuário\n");
        }
        if (deixado == "arquivo")
            QVERIFY(QFile::copy(alvo, comando));
        else
            QVERIFY(QFile::link(alvo, comando));

        const QString saida = ExecutaArquivoComando(comando, {{"echo", "convertido"}});
        QCOMPARE(saida, QString("convertido"));
        // exists() follows links and reports a dangling one as absent, hence the isSymLink()
        // check.
        QVERIFY(!QFileInfo::exists(comando) && !QFileInfo(comando).isSymLink());
        if (deixado == "link pendente")
            QVERIFY(!QFileInfo::exists(alvo));
        else
            QCOMPARE(conteudo(alvo), QByteArray("dados de outro usuário\n"));
    }

    void arquivoNovoSoDoUsuario()
    {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath("novo.sh");
        GravaArquivoNovo(arquivo, "echo 1\n");
        struct stat st {};
        // lstat() describes the path itself, so a link would fail the check for a regular file.
        QCOMPARE(::lstat(QFile::encodeName(arquivo).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(conteudo(arquivo), QByteArray("echo 1\n"));
    }

    void pastaQueNaoSeEscreve()
    {
        // Not even root can create files under /proc.
        QVERIFY_THROWS_EXCEPTION(ErroColetor, GravaArquivoNovo("/proc/korva_nao_existe/BatZip.sh", "x"));
    }
};

QTEST_GUILESS_MAIN(TestComandoConversor)
#include "tst_comando_conversor.moc"
