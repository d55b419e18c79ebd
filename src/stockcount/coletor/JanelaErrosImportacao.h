#pragma once
// The errors of a refused collector file, all at once: a modal window with the list (a line per
// error, as " - Erro no registro N - Campo X: "value" why"), a summary above it, "Salvar..."
// to write the list into a text file and "Fechar". Nothing of the file was imported when it
// shows. Questions and messages go through the dialog service (DialogService.h), so a test
// answers them; the window itself is found by its objectName, F_ErrosImportacao.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace korva {

class JanelaErrosImportacao : public QDialog {
    Q_OBJECT
public:
    // arquivo: the file refused; lidos: its records read; linhas: the list; naoListados: errors
    // found beyond those listed; pasta: where "Salvar..." proposes to write.
    JanelaErrosImportacao(const QString &arquivo, qlonglong lidos, const QStringList &linhas, qlonglong naoListados,
                          const QString &pasta, QWidget *parent = nullptr);

    // The summary and the list into `caminho`, in UTF-8, a line each; false with the reason.
    bool Salva(const QString &caminho, QString *erro) const;

    QLabel *Label_Resumo;
    QListWidget *Lista_Erros;
    QPushButton *B_Salvar, *B_Fechar;

private:
    void B_SalvarClick();

    QString m_arquivo, m_pasta;
};

} // namespace korva
