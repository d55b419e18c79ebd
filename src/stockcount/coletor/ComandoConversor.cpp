/*
 * Locates a converter program, writes a shell script that calls it and runs that script under a
 * time limit. The caller passes commands as lists of words; they are quoted, written to a new file
 * and executed by /bin/sh in a process group of its own. The script deletes itself as its last
 * step, and the file's absence afterwards is the sign that it ran to its end. Exit codes are not
 * examined, so a caller has to check the converter's output itself.
 */
#include "stockcount/coletor/ComandoConversor.h"

#include "data/U_Datamodule_Library.h"
#include "platform/files/NewFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korva::coletor {

QString AspasShell(const QString &texto)
{
    QString out = texto;
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and opens it again: a'b becomes 'a'\''b'.
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString Conversor(const QString &programa, const QString &pastaDoModulo)
{
    const QString pasta = qEnvironmentVariable("KORVA_CONVERSORES");
    if (!pasta.isEmpty())
        return QDir(pasta).filePath(programa);
    const QString modulo = QDir::cleanPath(pastaDoModulo);
    const QString construcao = QDir::cleanPath(QStringLiteral(KORVA_CONSTRUCAO_DIR));
    // The slash keeps a sibling such as /x/build2 from passing for a folder inside /x/build.
    if (modulo == construcao || modulo.startsWith(construcao + QLatin1Char('/')))
        return QDir(construcao).filePath(QStringLiteral("bin/") + programa);
    // From /opt/k/lib/korva this gives /opt/k/bin.
    return QDir::cleanPath(modulo + QStringLiteral("/../../bin/") + programa);
}

QString Conversor(const QString &programa)
{
    return Conversor(programa, QFileInfo(TDataModule_Library::ModuleFolder()).canonicalFilePath());
}

QString ScriptConversao(const QString &arquivo, const QList<QStringList> &comandos)
{
    // The commands run from the root folder, so the paths in them, and arquivo itself, have to be
    // absolute.
    QStringList linhas{QStringLiteral("cd /")};
    // The commands are joined by line breaks alone, so one that fails does not stop those after
    // it.
    for (const QStringList &palavras : comandos) {
        QStringList quoted;
        for (const QString &p : palavras)
            quoted << AspasShell(p);
        linhas << quoted.join(QLatin1Char(' '));
    }
    linhas << QStringLiteral("rm -f -- ") + AspasShell(arquivo);
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void GravaArquivoNovo(const QString &arquivo, const QByteArray &conteudo)
{
    // A file left by an earlier run (or a link someone else put there) is replaced, never
    // written through (platform::NewFile); only the user reads it.
    platform::NewFile novo(arquivo, 0600);
    if (!novo.open() || novo.device().write(conteudo) != conteudo.size() || !novo.commit())
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível gravar o arquivo de comandos %1: %2")
                              .arg(arquivo, novo.errorString().isEmpty() ? novo.device().errorString() : novo.errorString()));
}

QString ExecutaArquivoComando(const QString &arquivo, const QList<QStringList> &comandos, int limiteMs)
{
    GravaArquivoNovo(arquivo, QFile::encodeName(ScriptConversao(arquivo, comandos)));
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // a group of its own, so that a converter that hangs goes with the shell
    processo.setChildProcessModifier([] { ::setpgid(0, 0); });
    processo.start(QStringLiteral("/bin/sh"), {arquivo});
    if (!processo.waitForStarted()) {
        // The script did not run, so it could not remove itself.
        QFile::remove(arquivo);
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível executar o arquivo de comandos %1: %2")
                              .arg(arquivo, processo.errorString()));
    }
    // The negative process id addresses the whole group the child made with setpgid, converters
    // included.
    if (!processo.waitForFinished(limiteMs)) {
        ::kill(-pid_t(processo.processId()), SIGKILL);
        // Collects the killed shell, waiting five seconds at most.
        processo.waitForFinished(5000);
        QFile::remove(arquivo);
        throw ErroColetor(QCoreApplication::translate("korva::coletor",
                                                      "A conversão do arquivo do coletor não terminou em %1 segundos e foi "
                                                      "interrompida.")
                              .arg(limiteMs / 1000.0, 0, 'f', limiteMs % 1000 ? 1 : 0));
    }
    // Read first, because the error below quotes what the commands printed.
    const QString saida = QString::fromLocal8Bit(processo.readAll()).trimmed();
    if (QFile::exists(arquivo)) {
        QFile::remove(arquivo);
        throw ErroColetor(
            QCoreApplication::translate("korva::coletor", "O arquivo de comandos %1 não terminou: %2").arg(arquivo, saida));
    }
    return saida;
}

} // namespace korva::coletor
