#pragma once
// The page frame of every printed report: company logo and title in the page header, system
// banner, time of printing and page number in the page footer; A4 portrait, 10 mm margins,
// header on the first page and footer on the last page too. Two twins with small differences:
// TF_Relatorio_Default prints nothing for an empty list, TF_Relatorio_Default5 still prints
// the frame on one page.

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPages.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

class QWidget;
namespace platform { class Dataset; }

namespace korva {

class RelatorioPadrao {
    // The frame's texts are in the language current when the report is built.
    Q_DECLARE_TR_FUNCTIONS(korva::RelatorioPadrao)
public:
    virtual ~RelatorioPadrao() = default;

    platform::report::ReportDefinition Relatorio;
    platform::Dataset *DataSet = nullptr;   // the rows printed; none: the bands print once
    // Datasets that single fields read at their current row (a header's date, warehouse, user),
    // by the name the fields give as their source (ReportElement::source).
    QHash<QString, platform::Dataset *> OutrosDataSets;

    platform::report::ReportElement &elemento(const QString &name);   // by component name
    // The report's title is the caption of its title label QRLabel1: the page header prints it,
    // and the preview's caption and the file name it suggests are made from it.
    void setTitulo(const QString &titulo) { elemento("QRLabel1").text = titulo; }
    QString titulo() { return elemento("QRLabel1").text; }

    // Lays out the pages (running the before-print steps first).
    platform::report::ReportDocument Prepara();
    // Shows the preview, maximised, zoomed to the page; the user prints or saves from there.
    // A report may first ask what to print.
    virtual void Visualiza(QWidget *parent = nullptr);

    // The system banner of the footer, in the current language.
    static QString Banner();
    static constexpr double DeslocamentoRodape = 328;   // footer shift when turning to landscape

protected:
    virtual void BeforePrint() = 0;
    void CarregaLogotipo();   // at most once per report object

    bool m_logotipoLido = false;   // the logo is read once per report object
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
