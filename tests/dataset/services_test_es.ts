<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>services_test</name>
    <message>
        <source>Gravar</source>
        <translation>Guardar</translation>
    </message>
</context>
</TS>
