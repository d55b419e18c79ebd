#include "stockcount/coletor/ComandoConversor.h"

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
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString Conversor(const QString &programa)
{
    const QString pasta = qEnvironmentVariable("KORVA_CONVERSORES");
    if (!pasta.isEmpty())
        return QDir(pasta).filePath(programa);
#ifdef KORVA_CONVERSORES_DIR
    const QString construido = QDir(QStringLiteral(KORVA_CONVERSORES_DIR)).filePath(programa);
    if (QFileInfo(construido).isExecutable())
        return construido;
#endif
    return programa;
}

QString ScriptConversao(const QString &arquivo, const QList<QStringList> &comandos)
{
    QStringList linhas{QStringLiteral("cd /")};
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
    // A file left by an earlier run (or a link someone else put there) is taken away, never
    // written through: the new file is created exclusively, and a link is not followed. Between
    // the two another user may put something there again; then creating fails, and says so.
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::unlink(nome.constData()) != 0 && errno != ENOENT)
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível gravar o arquivo de comandos %1: %2")
                              .arg(arquivo, QString::fromLocal8Bit(std::strerror(errno))));
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível gravar o arquivo de comandos %1: %2")
                              .arg(arquivo, QString::fromLocal8Bit(std::strerror(errno))));
    QFile script;
    if (!script.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || script.write(conteudo) != conteudo.size()
        || !script.flush()) {
        const QString motivo = script.errorString();
        script.close();
        ::unlink(nome.constData());
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível gravar o arquivo de comandos %1: %2")
                              .arg(arquivo, motivo));
    }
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
        QFile::remove(arquivo);
        throw ErroColetor(QCoreApplication::translate("korva::coletor", "Não foi possível executar o arquivo de comandos %1: %2")
                              .arg(arquivo, processo.errorString()));
    }
    if (!processo.waitForFinished(limiteMs)) {
        ::kill(-pid_t(processo.processId()), SIGKILL);
        processo.waitForFinished(5000);
        QFile::remove(arquivo);
        throw ErroColetor(QCoreApplication::translate("korva::coletor",
                                                      "A conversão do arquivo do coletor não terminou em %1 segundos e foi "
                                                      "interrompida.")
                              .arg(limiteMs / 1000.0, 0, 'f', limiteMs % 1000 ? 1 : 0));
    }
    const QString saida = QString::fromLocal8Bit(processo.readAll()).trimmed();
    if (QFile::exists(arquivo)) {
        QFile::remove(arquivo);
        throw ErroColetor(
            QCoreApplication::translate("korva::coletor", "O arquivo de comandos %1 não terminou: %2").arg(arquivo, saida));
    }
    return saida;
}

} // namespace korva::coletor
