<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>platform::DbfTable</name>
    <message>
        <source>Não foi possível abrir a tabela dBASE %1: %2</source>
        <translation>No se pudo abrir la tabla dBASE %1: %2</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): cabeçalho incompleto</source>
        <translation>Tabla dBASE dañada (%1): encabezado incompleto</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): cabeçalho inválido</source>
        <translation>Tabla dBASE dañada (%1): encabezado inválido</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): campo %2 sem tamanho</source>
        <translation>Tabla dBASE dañada (%1): campo %2 sin tamaño</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): os campos não cabem no registro</source>
        <translation>Tabla dBASE dañada (%1): los campos no caben en el registro</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): faltam registros no arquivo</source>
        <translation>Tabla dBASE dañada (%1): faltan registros en el archivo</translation>
    </message>
    <message>
        <source>Tabela dBASE danificada (%1): descrição dos campos</source>
        <translation>Tabla dBASE dañada (%1): descripción de los campos</translation>
    </message>
    <message>
        <source>Tabela dBASE %1 sem campos</source>
        <translation>Tabla dBASE %1 sin campos</translation>
    </message>
    <message>
        <source>Campo %1 inválido para a tabela dBASE %2: o nome tem até 10 letras, números ou _</source>
        <translation>Campo %1 inválido para la tabla dBASE %2: el nombre tiene hasta 10 letras, números o _</translation>
    </message>
    <message>
        <source>Campo %1 inválido para a tabela dBASE %2: tipo ou tamanho</source>
        <translation>Campo %1 inválido para la tabla dBASE %2: tipo o tamaño</translation>
    </message>
    <message>
        <source>Não foi possível criar a tabela dBASE %1: %2</source>
        <translation>No se pudo crear la tabla dBASE %1: %2</translation>
    </message>
    <message>
        <source>Registro %1, campo %2 fora da tabela dBASE %3</source>
        <translation>Registro %1, campo %2 fuera de la tabla dBASE %3</translation>
    </message>
    <message>
        <source>Não foi possível ler o registro %1 da tabela dBASE %2</source>
        <translation>No se pudo leer el registro %1 de la tabla dBASE %2</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; inválido no campo numérico %2, registro %3 da tabela dBASE %4</source>
        <translation>Valor &quot;%1&quot; inválido en el campo numérico %2, registro %3 de la tabla dBASE %4</translation>
    </message>
    <message>
        <source>Data &quot;%1&quot; inválida no campo %2, registro %3 da tabela dBASE %4</source>
        <translation>Fecha &quot;%1&quot; inválida en el campo %2, registro %3 de la tabla dBASE %4</translation>
    </message>
    <message>
        <source>Tabela dBASE %1 não foi aberta para gravação</source>
        <translation>La tabla dBASE %1 no fue abierta para escritura</translation>
    </message>
    <message>
        <source>Registro com %1 valores para %2 campos da tabela dBASE %3</source>
        <translation>Registro con %1 valores para %2 campos de la tabla dBASE %3</translation>
    </message>
    <message>
        <source>Valor &quot;%1&quot; não é um número para o campo %2 da tabela dBASE %3</source>
        <translation>El valor &quot;%1&quot; no es un número para el campo %2 de la tabla dBASE %3</translation>
    </message>
    <message>
        <source>Valor %1 não cabe no campo %2 (%3 posições) da tabela dBASE %4</source>
        <translation>El valor %1 no cabe en el campo %2 (%3 posiciones) de la tabla dBASE %4</translation>
    </message>
    <message>
        <source>Não foi possível gravar na tabela dBASE %1: %2</source>
        <translation>No se pudo escribir en la tabla dBASE %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar a tabela dBASE %1</source>
        <translation>No se pudo escribir la tabla dBASE %1</translation>
    </message>
    <message>
        <source>o arquivo não existe</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>a pasta %1 não existe</source>
        <translation>la carpeta %1 no existe</translation>
    </message>
    <message>
        <source>%1 não é uma pasta</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>sem permissão de acesso</source>
        <translation>sin permiso de acceso</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>erro %1 do sistema</source>
        <translation>error %1 del sistema</translation>
    </message>
    <message>
        <source>é um link simbólico, através do qual a tabela não é gravada</source>
        <translation>es un enlace simbólico, a través del cual la tabla no se graba</translation>
    </message>
</context>
<context>
    <name>platform::Localizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>No se pudo leer el archivo de traducción &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O arquivo de tradução &quot;%1&quot; está corrompido.</source>
        <translation>El archivo de traducción &quot;%1&quot; está dañado.</translation>
    </message>
</context>
<context>
    <name>platform::dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Anular</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Sim para &amp;todos</source>
        <translation>Sí a &amp;todos</translation>
    </message>
    <message>
        <source>Não para t&amp;odos</source>
        <translation>No a t&amp;odos</translation>
    </message>
    <message>
        <source>Aj&amp;uda</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmación ::.</translation>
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
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportLayout</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportMask</name>
    <message>
        <source>Verdadeiro</source>
        <translation>Verdadero</translation>
    </message>
    <message>
        <source>Falso</source>
        <translation>Falso</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportPdfWriter</name>
    <message>
        <source>O relatório não tem páginas.</source>
        <translation>El informe no tiene páginas.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo guardar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo guardar el archivo %1.</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportPreview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar em arquivo (PDF ou planilha)</source>
        <translation>Guardar en archivo (PDF u hoja de cálculo)</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Fechar a visualização</source>
        <translation>Cerrar la vista previa</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Planilha Excel (*.xlsx)</source>
        <translation>Hoja de cálculo Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>0 de 0</source>
        <translation>0 de 0</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório.</source>
        <translation>No se pudo imprimir el informe.</translation>
    </message>
    <message>
        <source>relatorio</source>
        <translation>informe</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Guardar informe</translation>
    </message>
</context>
<context>
    <name>platform::report::ReportXlsxWriter</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1.</source>
        <translation>No se pudo crear el archivo %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo guardar el archivo %1: %2</translation>
    </message>
</context>
</TS>
