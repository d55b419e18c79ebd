#pragma once
// The command file through which import and export run the collector-file converters
// (tools/ArquivoColetor.h): a /bin/sh script in the collector folder whose last line removes
// it, run with /bin/sh and awaited until it has gone.
//
// Every file name, folder and prefix in it is one single-quoted shell word, so no name can
// change the commands; the script itself is handed to /bin/sh as an argument, never parsed by
// a shell. The wait has a limit: a converter that hangs is stopped with its whole process
// group, the script is removed and the user is told.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace korva::coletor {

// The name of the command file, in the collector folder.
inline const QString NomeArquivoComando = QStringLiteral("BatZip.sh");
// How long a conversion may take.
constexpr int LimiteConversaoMs = 120000;

// An error of import or export in the module's own words (a record that failed, a file that
// cannot be read, a conversion that failed), shown by the application-wide handler.
class ErroColetor : public std::runtime_error {
public:
    explicit ErroColetor(const QString &message) : std::runtime_error(message.toUtf8().toStdString()) {}
};

// A text as one word of a /bin/sh command line.
QString AspasShell(const QString &texto);
// The converter program (CONVXPF or CONVFXP): in the folder named by KORVA_CONVERSORES when
// set; else, for a module running from its build tree, in the build's bin folder; else in the
// bin folder of the installation the module belongs to (<prefix>/lib/korva -> <prefix>/bin).
// Never found through PATH, nor in a build folder by an installed module.
QString Conversor(const QString &programa);
// The same for a module whose library (or program) is in `pastaDoModulo`.
QString Conversor(const QString &programa, const QString &pastaDoModulo);
// The script's lines, without the line that removes it: "cd /" first (the batch's "CD \"),
// then `comandos`, each a list of words quoted here, then the removal of `arquivo`.
QString ScriptConversao(const QString &arquivo, const QList<QStringList> &comandos);
// Creates `arquivo` anew with `conteudo` (mode 600): written beside it and renamed over it once
// complete, so whatever had that name before, a symbolic link included, is replaced and never
// written through (platform::NewFile). An ErroColetor when it cannot.
void GravaArquivoNovo(const QString &arquivo, const QByteArray &conteudo);
// Writes `arquivo` with the script (GravaArquivoNovo), runs it and waits until the file has gone; returns what
// the commands printed. A script that cannot be written or started, that outlives `limiteMs`
// or that ends without removing itself is an ErroColetor.
QString ExecutaArquivoComando(const QString &arquivo, const QList<QStringList> &comandos,
                              int limiteMs = LimiteConversaoMs);

} // namespace korva::coletor
