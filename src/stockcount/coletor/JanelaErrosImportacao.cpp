/*
 * Presents a list of errors that is already complete and can write the same text to a file. The
 * constructor fills the summary label and the list, and Salva reads the text back from those two
 * widgets, so the file matches what is on the screen. B_SalvarClick asks for the path, calls Salva
 * and reports the outcome; the window stays open after it.
 */
#include "stockcount/coletor/JanelaErrosImportacao.h"

#include "platform/services/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace korva {

JanelaErrosImportacao::JanelaErrosImportacao(const QString &arquivo, qlonglong lidos, const QStringList &linhas,
                                             qlonglong naoListados, const QString &pasta, QWidget *parent)
    : QDialog(parent), m_arquivo(arquivo), m_pasta(pasta)
{
    setObjectName(QStringLiteral("F_ErrosImportacao"));
    setWindowTitle(tr("Erros na importação do arquivo"));
    setModal(true);
    resize(760, 420);

    // The total adds the errors that were only counted: 100000 lines and 250 unlisted give 100250.
    // The three texts go in with one `arg` call, so a file name containing "%2" is not itself
    // filled in.
    QString resumo = tr("O arquivo %1 não foi importado: nada foi gravado.\nRegistros lidos: %2. Erros: %3.")
                         .arg(QFileInfo(arquivo).fileName(), QString::number(lidos), QString::number(linhas.size() + naoListados));
    if (naoListados > 0)
        resumo += QLatin1Char('\n') + tr("A lista mostra os primeiros %1 erros.").arg(linhas.size());
    Label_Resumo = new QLabel(resumo, this);
    Label_Resumo->setObjectName(QStringLiteral("Label_Resumo"));
    Label_Resumo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Lista_Erros = new QListWidget(this);
    Lista_Erros->setObjectName(QStringLiteral("Lista_Erros"));
    Lista_Erros->setUniformItemSizes(true);   // a long list stays quick to show
    Lista_Erros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lista_Erros->addItems(linhas);

    B_Salvar = new QPushButton(tr("&Salvar..."), this);
    B_Salvar->setObjectName(QStringLiteral("B_Salvar"));
    B_Fechar = new QPushButton(tr("&Fechar"), this);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    B_Fechar->setDefault(true);
    connect(B_Salvar, &QPushButton::clicked, this, &JanelaErrosImportacao::B_SalvarClick);
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Salvar);
    botoes->addWidget(B_Fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Resumo);
    // The stretch of 1 gives the list the extra height when the window grows.
    layout->addWidget(Lista_Erros, 1);
    layout->addLayout(botoes);
}

bool JanelaErrosImportacao::Salva(const QString &caminho, QString *erro) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves an earlier list as it was. `erro` is written without a null test: the caller
    // must pass a valid pointer.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *erro = f.errorString();
        return false;
    }
    QByteArray texto = Label_Resumo->text().toUtf8() + '\n';
    for (int i = 0; i < Lista_Erros->count(); ++i)
        texto += Lista_Erros->item(i)->text().toUtf8() + '\n';
    // The result of write() need not be tested: QSaveFile remembers a failed write and commit()
    // then returns false.
    f.write(texto);
    if (!f.commit()) {
        *erro = f.errorString();
        return false;
    }
    return true;
}

void JanelaErrosImportacao::B_SalvarClick()
{
    // Without a collector folder the proposal is the refused file's own folder. Only the last
    // extension is dropped: CONTAGEM.01.TXT proposes CONTAGEM.01_ERROS.TXT.
    const QFileInfo arquivo(m_arquivo);
    QString caminho = QDir(m_pasta.isEmpty() ? arquivo.absolutePath() : m_pasta)
                          .filePath(arquivo.completeBaseName() + QStringLiteral("_ERROS.TXT"));
    // `caminho` goes in as the proposal and comes back as the user's answer. Cancelling or a blank
    // path ends without a message.
    if (!platform::dialogs::inputQuery(tr("Salvar lista de erros"), tr("Gravar a lista de erros no arquivo:"), caminho)
        || caminho.trimmed().isEmpty())
        return;
    QString erro;
    if (Salva(caminho, &erro))
        platform::dialogs::messageDlg(tr("Lista de erros gravada em %1.").arg(caminho), platform::DialogKind::Information,
                                      platform::Ok);
    else
        platform::dialogs::messageDlg(tr("Não foi possível gravar a lista de erros em %1: %2").arg(caminho, erro),
                                      platform::DialogKind::Error, platform::Ok);
}

} // namespace korva
