<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>korva::report::ReportPreview</name>
    <message>
        <source>Visualização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar em arquivo (PDF ou planilha)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a visualização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planilha Excel (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 de 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::dialogs</name>
    <message>
        <source>Aviso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::input</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform::pgtype</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
