#pragma once
// The labels a barcode reader types while a message of the station is up. A reader types a
// label and its Enter within a few milliseconds, wherever the focus is: while a message (a label
// refused, a reading the database did not take) waits for the user, the next labels would go
// to the message, and their Enter would close it, so they would be lost.
//
// While active, the queue takes from every window other than the station the keys of printable
// characters and the Enter that ends them: each label ended by Enter waits, in the order read,
// until the station reads it after the message has closed (Retira); characters not yet ended
// by Enter are handed over as they are (Parcial). An Enter with nothing typed before it (the
// user's own), a blank typed first, and every other key reach the message as usual, so the user
// answers it as always; Escape also drops the characters not yet ended by Enter, as it empties
// the barcode box. Keys typed into the station itself are none of its business, except while
// the station waits for the reader to stop before a message goes up (AguardaPausa).

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QStringList>

class QKeyEvent;
class QWidget;

namespace korva {

// A reader types a label's keys a few milliseconds apart: a pause this long ends its burst.
inline constexpr int PausaLeitorMs = 100;
// A reader that never pauses (a key held down) lets a message go up after this long.
inline constexpr int EsperaMaximaLeitorMs = 3000;

class FilaLeitor : public QObject {
    Q_OBJECT
public:
    explicit FilaLeitor(QWidget *estacao);
    ~FilaLeitor() override;

    void setAtiva(bool ativa);
    bool ativa() const { return m_ativa; }

    // The labels ended by Enter, oldest first, taken out of the queue.
    QStringList Retira();
    // The characters typed after the last Enter, taken out of the queue.
    QString Parcial();

    // Called before the station puts up a message. A message takes the keyboard a moment after
    // it shows, and the keys the window system sends the station in that moment are dropped
    // (the station is blocked by then): the first characters of the reader's next label would be
    // lost. So, when a reader is typing (a character came less than PausaLeitorMs ago), this
    // returns only once it has stopped, and every key typed meanwhile, the station's too, is
    // kept as above.
    void AguardaPausa();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool retem(const QKeyEvent &key) const;

    QWidget *m_estacao;
    bool m_ativa = false;
    bool m_retemEstacao = false;   // inside AguardaPausa
    QStringList m_etiquetas;
    QString m_parcial;
    QSet<int> m_retidas;   // keys whose press was kept: their release is kept too
    QElapsedTimer m_ultimaTecla, m_ultimoCaractere;
};

} // namespace korva
