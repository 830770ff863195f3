; Font loader: the DOS program at the start of every font program file.
;
; The file is this program (exactly LOADER_SIZE bytes), then the 256 glyphs of 14 scan
; lines (3584 bytes), then one zero byte. DOS loads a .COM file whole at offset 100h of
; its segment, so the glyphs sit at 100h + LOADER_SIZE in our own segment.
;
; Assemble with:  nasm -f bin -o font_loader.bin font_loader.asm
; make_font_loader_bytes.sh turns the result into ../font_loader_bytes.cpp.

        cpu     8086
        bits    16
        org     100h

LOADER_SIZE     equ 1442        ; the file size 5027 identifies font programs: never change it
GLYPH_HEIGHT    equ 14          ; scan lines per character in the 350-line text mode
GLYPH_COUNT     equ 256

start:
        ; A VGA BIOS answers the display combination query with AL = 1Ah and the active
        ; display in BL. Only an EGA or VGA display can take 14-line glyphs: a VGA BIOS
        ; driving a CGA, a monochrome adapter or MCGA must be left alone.
        mov     ax, 1A00h
        int     10h
        cmp     al, 1Ah
        jne     check_ega
        cmp     bl, 04h         ; EGA with colour display
        je      install
        cmp     bl, 05h         ; EGA with monochrome display
        je      install
        cmp     bl, 07h         ; VGA with monochrome display
        je      install
        cmp     bl, 08h         ; VGA with colour display
        je      install
        jmp     short no_adapter

check_ega:
        ; An EGA BIOS answers the alternate-select information query by putting the
        ; adapter's memory size (0..3) into BL; without an EGA, BL keeps the 10h we put in.
        mov     ah, 12h
        mov     bl, 10h
        int     10h
        cmp     bl, 10h
        jne     install

no_adapter:
        ; DS is our own segment, as DOS starts a .COM program.
        mov     dx, no_adapter_text
        mov     ah, 09h
        int     21h
        mov     ax, 4C01h       ; exit with status 1: the font was not installed
        int     21h

install:
        ; Video BIOS: load user glyphs into character generator block 0.
        push    cs
        pop     es
        mov     bp, glyphs                      ; ES:BP = the glyphs behind this program
        mov     ax, 1100h
        mov     bx, GLYPH_HEIGHT << 8           ; BH = bytes per glyph, BL = block 0
        mov     cx, GLYPH_COUNT
        xor     dx, dx                          ; starting at character code 0
        int     10h
        mov     ax, 4C00h
        int     21h

no_adapter_text:
        db      "This font needs an EGA or VGA display.", 13, 10, "$"

        ; Pad to the fixed size; nasm stops with an error if the code ever outgrows it.
        times   LOADER_SIZE - ($ - $$) db 0

glyphs:                                         ; where the file's font bytes start
