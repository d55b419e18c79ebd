<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>platform::DbfTable</name>
    <message>
        <source>Não foi possível abrir a tabela dBASE %1: %2</source>
        <translation>Could not open the dBASE table %1: %2</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): cabeçalho incompleto</source>
        <translation>Damaged dBASE table (%1): incomplete header</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): cabeçalho inválido</source>
        <translation>Damaged dBASE table (%1): invalid header</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): campo %2 sem tamanho</source>
        <translation>Damaged dBASE table (%1): field %2 has no size</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): os campos não cabem no registro</source>
        <translation>Damaged dBASE table (%1): the fields do not fit in the record</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): faltam registros no arquivo</source>
        <translation>Damaged dBASE table (%1): records are missing from the file</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): descrição dos campos</source>
        <translation>Damaged dBASE table (%1): field descriptions</translation>
    </message>
    <message>
        <source>Tabela dBASE %1 sem campos</source>
        <translation>dBASE table %1 has no fields</translation>
    </message>
    <message>
        <source>Campo %1 inválido para a tabela dBASE %2: o nome tem até 10 letras, números ou _</source>
        <translation>Invalid field %1 for the dBASE table %2: the name has up to 10 letters, digits or _</translation>
    </message>
    <message>
        <source>Campo %1 inválido para a tabela dBASE %2: tipo ou tamanho</source>
        <translation>Invalid field %1 for the dBASE table %2: type or size</translation>
    </message>
    <message>
        <source>Não foi possível criar a tabela dBASE %1: %2</source>
        <translation>Could not create the dBASE table %1: %2</translation>
    </message>
    <message>
        <source>Registro %1, campo %2 fora da tabela dBASE %3</source>
        <translation>Record %1, field %2 outside the dBASE table %3</translation>
    </message>
    <message>
        <source>Não foi possível ler o registro %1 da tabela dBASE %2</source>
        <translation>Could not read record %1 of the dBASE table %2</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; inválido no campo numérico %2, registro %3 da tabela dBASE %4</source>
        <translation>Invalid value &quot;%1&quot; in numeric field %2, record %3 of the dBASE table %4</translation>
    </message>
    <message>
        <source>Data &quot;%1&quot; inválida no campo %2, registro %3 da tabela dBASE %4</source>
        <translation>Invalid date &quot;%1&quot; in field %2, record %3 of the dBASE table %4</translation>
    </message>
    <message>
        <source>Tabela dBASE %1 não foi aberta para gravação</source>
        <translation>dBASE table %1 was not opened for writing</translation>
    </message>
    <message>
        <source>Registro com %1 valores para %2 campos da tabela dBASE %3</source>
        <translation>Record with %1 values for %2 fields of the dBASE table %3</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; não é um número para o campo %2 da tabela dBASE %3</source>
        <translation>Value &quot;%1&quot; is not a number for field %2 of the dBASE table %3</translation>
    </message>
    <message>
        <source>Valor %1 não cabe no campo %2 (%3 posições) da tabela dBASE %4</source>
        <translation>Value %1 does not fit in field %2 (%3 positions) of the dBASE table %4</translation>
    </message>
    <message>
        <source>Não foi possível gravar na tabela dBASE %1: %2</source>
        <translation>Could not write to the dBASE table %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar a tabela dBASE %1</source>
        <translation>Could not write the dBASE table %1</translation>
    </message>
    <message>
        <source>o arquivo não existe</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>a pasta %1 não existe</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>%1 não é uma pasta</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>sem permissão de acesso</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>erro %1 do sistema</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>é um link simbólico, através do qual a tabela não é gravada</source>
        <translation>it is a symbolic link, which the table is not written through</translation>
    </message>
</context>
<context>
    <name>platform::Localizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>Could not read the translation file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O arquivo de tradução &quot;%1&quot; está corrompido.</source>
        <translation>The translation file &quot;%1&quot; is corrupted.</translation>
    </message>
</context>
<context>
    <name>platform::dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>Sim para &amp;todos</source>
        <translation>Yes to a&amp;ll</translation>
    </message>
    <message>
        <source>Não para t&amp;odos</source>
        <translation>No &amp;to all</translation>
    </message>
    <message>
        <source>Aj&amp;uda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmation ::.</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
</context>
<context>
    <name>platform::input</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid numeric value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportLayout</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportMask</name>
    <message>
        <source>Verdadeiro</source>
        <translation>True</translation>
    </message>
    <message>
        <source>Falso</source>
        <translation>False</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportPdfWriter</name>
    <message>
        <source>O relatório não tem páginas.</source>
        <translation>The report has no pages.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>Could not write the file %1.</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportPreview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar em arquivo (PDF ou planilha)</source>
        <translation>Save to a file (PDF or spreadsheet)</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Fechar a visualização</source>
        <translation>Close the preview</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Planilha Excel (*.xlsx)</source>
        <translation>Excel spreadsheet (*.xlsx)</translation>
    </message>
    <message>
        <source>0 de 0</source>
        <translation>0 of 0</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>Could not print the report.</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>report</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Save report</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportXlsxWriter</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1.</source>
        <translation>Could not create the file %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
</context>
</TS>
