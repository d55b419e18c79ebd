#pragma once
// The imports of a count (KORVA_MAT.BALANCO_IMPORTACAO): every collector file imported into a
// count is recorded in the import's own transaction (name, size and SHA-256 of its content,
// layout, user, time, records read and applied, items created), and the items it created carry
// its key. A file whose content was already imported into the count is asked about before it
// goes in again; an import can be taken back as a whole while its count is not finalised
// (pkg_balanco.desfazer_importacao). JanelaImportacoes lists them.

#include "platform/dataset/Database.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace korva::coletor {

// The file's size and the SHA-256 of its content in hexadecimal; ErroColetor when it cannot be
// read.
struct ConteudoDoArquivo {
    qint64 tamanho = 0;
    QString hash;
};
ConteudoDoArquivo LeConteudo(const QString &caminho);

struct ImportacaoRegistrada {
    double id = 0;
    QString arquivo;      // the file's name, without its folder
    qint64 tamanho = 0;
    QString layout;
    QString usuario;
    QDateTime quando;
    qlonglong lidos = 0, aplicados = 0, itens = 0;
    QDateTime desfeitaEm;   // null while it stands
    QString desfeitaPor;
    qlonglong itensExcluidos = 0;
    bool desfeita() const { return desfeitaEm.isValid(); }
};

// A moment of an import as the module writes it, whatever the workstation's locale.
QString TextoDataHora(const QDateTime &momento);

// Every import of the count, the latest first.
QList<ImportacaoRegistrada> ImportacoesDaContagem(platform::Database &db, double balanco);
// The latest import of the same content into the count that still stands.
std::optional<ImportacaoRegistrada> MesmoConteudoImportado(platform::Database &db, double balanco,
                                                           const ConteudoDoArquivo &conteudo);
// In the import's open transaction, before any record is applied: records the import and makes
// the items the transaction writes its own. Returns its key.
double RegistraImportacao(platform::Database &db, double balanco, const QString &arquivo, const ConteudoDoArquivo &conteudo,
                          double layout, const QString &nomeLayout);
// At the end of the same transaction: the records read and applied, and the items it created.
void ConcluiImportacao(platform::Database &db, double importacao, double balanco, qlonglong lidos, qlonglong aplicados);
// Takes an import back in a transaction of its own on the module's connection (the hourglass
// up meanwhile); the items removed. The database's refusal (a finalised count, an import
// already taken back, no right) is thrown, nothing changed.
qlonglong DesfazImportacao(double importacao);

// "Importações da contagem": the imports of a count, and "Desfazer importação" for the one
// selected while the count is open (a question that names the file and its items first).
// Questions and messages go through the dialog service; the window's objectName is
// F_Importacoes.
class JanelaImportacoes : public QDialog {
    Q_OBJECT
public:
    JanelaImportacoes(double balanco, const QString &numeroContagem, bool contagemAberta, QWidget *parent = nullptr);

    // Whether an import was taken back while the window was open (the count's items changed).
    bool AlgumaDesfeita() const { return m_algumaDesfeita; }

    QLabel *Label_Contagem;
    QTableWidget *Grade_Importacoes;
    QPushButton *B_Desfazer, *B_Fechar;

private:
    void mostra();
    void ajustaBotoes();
    void B_DesfazerClick();

    double m_balanco;
    bool m_aberta;
    bool m_algumaDesfeita = false;
    QList<ImportacaoRegistrada> m_importacoes;
};

} // namespace korva::coletor
