#pragma once
// The page frame of every printed report: company logo and title in the page header, system
// banner, time of printing and page number in the page footer; A4 portrait, 10 mm margins,
// header on the first page and footer on the last page too. Two twins with small differences:
// TF_Relatorio_Default prints nothing for an empty list, TF_Relatorio_Default5 still prints
// the frame on one page.

#include "platform/report/reportdefinition.h"
#include "platform/report/reportpages.h"

#include <QString>

class QWidget;
namespace platform { class Dataset; }

namespace korva {

class RelatorioPadrao {
public:
    virtual ~RelatorioPadrao() = default;

    report::ReportDefinition Relatorio;
    platform::Dataset *DataSet = nullptr;   // the rows printed; none: the bands print once

    report::ReportElement &elemento(const QString &name);   // by component name
    void setTitulo(const QString &titulo) { elemento("QRLabel1").text = titulo; }

    // Lays out the pages (running the before-print steps first).
    report::ReportDocument Prepara();
    // Shows the preview, maximised, zoomed to the page; the user prints or saves from there.
    void Visualiza(QWidget *parent = nullptr);

    static const QString Banner;
    static constexpr double DeslocamentoRodape = 328;   // footer shift when turning to landscape

protected:
    virtual void BeforePrint() = 0;
    void CarregaLogotipo();   // at most once per report object

    int QRImage1Tag = 0;      // 1 once the logo was read
};

class TF_Relatorio_Default : public RelatorioPadrao {
public:
    TF_Relatorio_Default();
    void F_Relatorio_DefaultBeforePrint() { CarregaLogotipo(); }

protected:
    void BeforePrint() override { F_Relatorio_DefaultBeforePrint(); }
};

class TF_Relatorio_Default5 : public RelatorioPadrao {
public:
    TF_Relatorio_Default5();
    void QuickRepBeforePrint() { CarregaLogotipo(); }
    void QRBand2BeforePrint() { CarregaLogotipo(); }

protected:
    void BeforePrint() override
    {
        QuickRepBeforePrint();
        QRBand2BeforePrint();
    }
};

} // namespace korva
