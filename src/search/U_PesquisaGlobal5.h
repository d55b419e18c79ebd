#pragma once
// Field lookup that accepts at once when a search finds exactly one row, hides a ROWID column
// (a caller may hand it back without showing it) and can start sorted by a column.

#include "FieldLookup.h"

namespace korva {

class TF_PesquisaGlobal5 : public FieldLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // Tool bar, after "&OK" and "&Cancela":
    platform::SpeedButton *B_Localiza;   // "&Localizar": runs the search; enabled while there is text

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
    void Retranslate() override;

protected:
    // After the search: one row is accepted; at a second row the search ends silently with
    // the first row current.
    void Localiza() override;
    void PrepareSearchPanel(int defaultField, int defaultOperator) override;
    void ShowSearchButton(bool on) override { B_Localiza->setVisible(on); }
    void showEvent(QShowEvent *event) override;

private:
    void B_LocalizaClick() { Localiza(); }
    void QueryAfterOpen() { EscondeRowId(); }
    // The grid's columns: every field but ROWID, the current cell on a shown one.
    void EscondeRowId();
};

// Stops the search after counting rows: true when exactly one was found.
bool ExactlyOneRow(platform::Dataset &dataset);

} // namespace korva
