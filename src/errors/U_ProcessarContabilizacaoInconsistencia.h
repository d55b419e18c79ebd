#pragma once
// Lists the accounting inconsistencies the database recorded when it refused a posting.
// Opened only by the error window, for one batch of inconsistencies.

#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/Query.h"

#include <QDialog>

class QLabel;
class QTableView;
class QToolButton;

namespace korva {

class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QString sEmpresaContabil;   // the company shown in the report header
    QString sPeriodoContabil;   // the period shown in the report header

    platform::Query *Q_Inconsistencia;
    platform::DatasetModel *DS_Inconsistencia;
    QTableView *cxGrid1DBTableView1;
    QLabel *footerTotal;
    QToolButton *B_Sair;

    void FormCreate();
    void updateFooter();   // "Total:" and the number of rows, with thousands separators
};

} // namespace korva
