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
// answers it as always. Keys typed into the station itself are none of its business.

#include <QObject>
#include <QSet>
#include <QStringList>

class QKeyEvent;
class QWidget;

namespace korva {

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool retem(const QKeyEvent &key) const;

    QWidget *m_estacao;
    bool m_ativa = false;
    QStringList m_etiquetas;
    QString m_parcial;
    QSet<int> m_retidas;   // keys whose press was kept: their release is kept too
};

} // namespace korva
