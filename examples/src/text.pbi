;@title Text Toolbox
;@author Quillbox example
;@version 1.2
;@ Small helpers for working with text and colours.
;@ Include this file and call the procedures below.

;@chapter Colours
;@ Named colours used by the drawing helpers.
Enumeration Colours
  ;@name Colour
  ;@name s
  ;@ The colours every helper understands.
  #Colour_Red   ; pure red
  #Colour_Green ; pure green\nfor grass
  #Colour_Blue
EndEnumeration

Structure RGBColour
  ;@ One colour split into its channels.
  r.a
  g.a
  b.a
EndStructure

;@chapter Text
;@ Procedures that build and change strings.
Procedure.s Repeat(Text.s, Count.i)
  ;@ Returns Text repeated Count times.
  ;@param Text The text to repeat
  ;@param Count How many times;\nzero gives an empty text
  ;@return The repeated text
  ;@code Debug Repeat("ab", 3) ; abababab
  ;@link proc Pad()
  ;@link ext https://example.org/strings.html
  Protected Result.s, i
  For i = 1 To Count
    Result + Text
  Next
  ProcedureReturn Result
EndProcedure

Procedure.s Pad(Text.s, Width.i, Char.s = " ")
  ;@author Jo Writer
  ;@version 1.1
  ;@ Pads Text on the left to Width characters.
  ;@param Width Target width
  ;@return The padded text
  ;@link enum Colours
  ProcedureReturn RSet(Text, Width, Char)
EndProcedure
