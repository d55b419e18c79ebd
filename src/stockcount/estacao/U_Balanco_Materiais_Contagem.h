#pragma once
// The barcode counting station: materials of the current count are counted by reading labels
// into the barcode box. Each label read is stored at once as one reading of this workstation
// (an independent insert, so several stations can read the same count at the same time); the
// window shows the newest reading of the count from any station and the sums per material of
// this station or of all. Readings become count items only when the count detail window merges
// them after the station closes.
//
// A reading costs what that material's readings cost, not the count's: after it, the last-reading
// panel and only that material's row of the summary are read again; the whole summary is read
// when the window opens and when the filter changes. On "Geral" the rows of the materials other
// stations read or take back are read again as the database tells of them (AvisoLeituras.h).
// "Desfazer leitura" takes back this workstation's last reading while the count is open.

#include "framework/FormBase.h"
#include "framework/GridViews.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/widgets/DbLabel.h"
#include "platform/widgets/SpeedButton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTimer>

#include <functional>

namespace korva {

class AvisoLeituras;
class FilaLeitor;

class TF_Balanco_Materiais_Contagem : public FormBase {
    Q_OBJECT
public:
    // dsBalanco: the count list's data source; its current row is the count being counted.
    explicit TF_Balanco_Materiais_Contagem(platform::DataSource *dsBalanco, QWidget *parent = nullptr);
    ~TF_Balanco_Materiais_Contagem() override;

    // captions of the count, the workstation, the barcode box and the last reading, top to bottom
    QLabel *lblNContagem, *lblAlmoxarifado, *lblData, *lblEstacao, *lblCodBarras, *lblMaterial, *lblLido, *lblEstoque;
    platform::DbLabel *lblInfoNContagem, *lblInfoAlmoxarifado, *lblInfoData;
    QLabel *lblInfoEstacao;   // this workstation's name, the one its readings are stored under
    QLineEdit *cxTextCodBarras;
    platform::DbLabel *lblInfoMaterial, *lblInfoLido, *lblInfoEstoque;
    QGroupBox *rgEstacaoLeitura;   // item 0 "Desta Estação de Trabalho", item 1 "Geral"
    QButtonGroup *rgEstacaoLeituraItens;
    QGroupBox *gbLeituras;
    GridTableView *view_MateriaisContagem;
    platform::SpeedButton *B_DesfazLeitura;   // takes back this workstation's last reading of the count
    platform::SpeedButton *B_Sair;

    // The reading grid's columns, titles in the current language.
    static QList<platform::GridColumn> ColunasLeituras();
    void Retranslate() override;

    platform::Query *Q_MateriaisContagem;   // the readings of the filter: only the vehicle of inserts
    platform::UpdateSql *Upd_MateriaisContagem;
    platform::Query *Q_UltimaLeitura;
    platform::DataSource *DS_UltimaLeitura;
    platform::Query *Q_Resumo;
    platform::Query *Q_ResumoMaterial;   // one material's row of the summary, after a reading

    // The station filter's item: 0 this workstation, 1 every workstation.
    int EstacaoLeitura() const;
    void setEstacaoLeitura(int item);

    // This workstation's reader: its type ("L", "S", or empty when there is no row, no value or
    // the configuration cannot be read) and whether Enter is left to the serial terminal
    // (anything but 0; 0 when there is no row or it cannot be read).
    QString ObtemTipoLeitor() const;
    int TerminalSemPortaSerial() const;

    // The decimal separator labels are read with: the module's numbers are Brazilian whatever
    // the machine's locale.
    static QChar SeparadorDecimal() { return QLatin1Char(','); }

    void B_SairClick();
    void B_DesfazLeituraClick();
    void rgEstacaoLeituraPropertiesEditValueChanged();

protected:
    void FormShow();
    // Every key typed into the barcode box; sets `engolida` when the box must not see it.
    void cxTextCodBarrasKeyDown(const QKeyEvent &key, bool &engolida);
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A label ended by Enter, typed into the box or kept by the queue while a message was up:
    // read, unless this workstation leaves Enter to its serial terminal, and then the label stays
    // in the box. `lida` is set before the label is read: the Enter of a label refused with a
    // message is the station's too, not the box's.
    void RecebeEtiqueta(const QString &lido, bool &lida);
    // Steps after an Enter: the box emptied, the label parsed, checked, stored, and the panels
    // refreshed.
    void processaLeitura(const QString &lido);
    // A label refused: its message, naming the text read, once the reader has stopped; then the
    // silent abort.
    [[noreturn]] void recusa(const QString &mensagem, const QString &texto);
    void gravaLeitura(double material, double quantidade, const QString &texto);
    void atualizaResumo(double material);
    void reabre(platform::Query *q);
    double chaveBalanco() const;
    // This workstation's last reading of the count, deleted after a question that shows it.
    void desfazUltimaLeitura();
    // Other stations' readings told by the database: kept for when the window is idle, then the
    // rows of their materials read again (all of them when many changed), on "Geral" only.
    void outrasLeituras(double balanco, const QList<double> &materiais, bool todos);
    void aplicaOutrasLeituras();
    void focaCodigoBarras();
    void executa(const std::function<void()> &acao);

    platform::DataSource *m_dsBalanco;
    FilaLeitor *m_fila;
    bool m_lendoFila = false;
    AvisoLeituras *m_aviso;
    QTimer *m_atualiza;          // the rows other stations changed, read again once idle
    QSet<double> m_pendentes;    // their materials
    bool m_todosPendentes = false;
};

} // namespace korva
