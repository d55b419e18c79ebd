#pragma once
// The progress of a collector-file import, which may take minutes at a million records: the
// window's progress bar moves while the import runs, and when it lasts (a second and more) a
// modal window with its own bar and "Cancelar" comes up. The import reports its progress between
// records; a click on "Cancelar" makes the next report throw Cancelado, and the import's
// transaction is rolled back with everything it wrote.
//
// The import runs on the user-interface thread: between reports the windows are not painted.
// A report lets them paint (and, once the modal window shows, lets its button be clicked) at
// most every 100 ms, so reporting after every record costs nothing. While the modal window is
// up it is the only one that takes input.
//
// The import checks every record before it shows the file's errors, which at a million records
// takes minutes: from the first error found on, the modal window says how many were found so far
// and what the first one was ("Erros encontrados: %1 — %2", a line below its text), so that the
// user may cancel at once instead of waiting for the whole list.

#include <QElapsedTimer>
#include <QString>

#include <exception>
#include <memory>

class QProgressBar;
class QProgressDialog;

namespace korva::coletor {

// The user cancelled the import; nothing of it stays.
struct Cancelado : std::exception {
    const char *what() const noexcept override { return "import cancelled"; }
};

class AndamentoColetor {
public:
    // How long the work runs before the window with "Cancelar" shows.
    static constexpr int EsperaMs = 1000;

    // barra: the window's progress bar (may be null); texto: what the modal window says.
    AndamentoColetor(QProgressBar *barra, const QString &texto);
    ~AndamentoColetor();
    AndamentoColetor(const AndamentoColetor &) = delete;
    AndamentoColetor &operator=(const AndamentoColetor &) = delete;

    // A new stage of the work: `maximo` steps, none done.
    void inicia(qint64 maximo);
    // `feitos` steps of the stage done. Throws Cancelado once the user has cancelled.
    void avanca(qint64 feitos);
    // `quantos` errors found so far; `primeiro` the first one's line as the list of errors shows
    // it, read only until one was given. The first error is in the window's text at once, the
    // count follows on the next report.
    void erros(qint64 quantos, const QString &primeiro);

private:
    void mostra();
    void mostraErros();

    QProgressBar *m_barra;
    std::unique_ptr<QProgressDialog> m_janela;
    QElapsedTimer m_inicio, m_ultimo;
    qint64 m_maximo = 0;
    int m_escala = 1;   // steps per unit of the bars, whose range is an int
    QString m_texto;
    qint64 m_erros = 0, m_errosMostrados = 0;
    QString m_primeiroErro;
};

} // namespace korva::coletor
