#pragma once
// The application-wide error window. Translate() gets every error no handler caught: it asks
// the database for the text a user understands and shows it, keeping the raw text for support;
// an error that reports accounting inconsistencies lists them in their viewer instead.

#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolButton;

namespace korva {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(QObject *Sender, std::exception_ptr E);
    void Translate(QObject *Sender, const QString &text);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    void Retranslate();

    QLabel *Image1;
    QToolButton *SpeedButton1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    QString technicalMessage() const { return m_mensagemTecnica; }
    // The text handed to the database's translation: a database error's report with its
    // SQLSTATE ("ERROR:  23505: duplicate key ..."), any other error's message.
    static QString errorText(std::exception_ptr E);
    // The text a user understands for a raw error text, from the database; the raw text when
    // the database cannot say (no connection, an aborted transaction).
    static QString userText(const QString &text);
    // The connection to the server is gone (`text` the error that found it out): said in the
    // user's words, with the offer to connect again; after connecting the windows read what
    // they show again (platform::Database::reconnected).
    void ConexaoPerdida(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void translateMessage(const QString &text);     // path A
    void showInconsistencies();                      // path B

    QString m_mensagemTecnica;
};

} // namespace korva
